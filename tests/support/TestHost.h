#pragma once
// The editor host of the test programs: boxes answered from a script and recorded, a
// scripted folder chooser, a web view the test hands over, and every call from the
// engine to the window recorded. "The program ends" throws app::ProgramEnded.
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/App.h"
#include "platform/EditorHost.h"
#include "platform/FolderChooser.h"
#include "platform/Prompt.h"

namespace kb::test {

class TestHost : public EditorHost {
public:
    std::shared_ptr<ScriptedPrompt> prompt = std::make_shared<ScriptedPrompt>();
    ScriptedFolderChooser chooser;
    WebView* webMain = nullptr;
    std::function<void()> pendingEvents;  // one turn of the (pretend) event loop
    bool endForReal = false;              // EndProgram lets the process exit

    // What the engine asked of the window.
    std::vector<WindowPart> changes;
    std::vector<kb::WindowLoadStep> loadSteps;
    std::vector<int> waits;
    int gridRefreshes = 0;

    MsgResult ShowMessage(const MessageBoxRequest& request) override { return prompt->Show(request); }
    std::optional<std::u16string> ChooseFolder(const std::u16string& title) override {
        return chooser.ChooseFolder(title);
    }
    // The file chooser: each request recorded, answered from the queue, else cancelled.
    std::vector<FileChooserRequest> fileRequests;
    std::deque<std::optional<std::u16string>> fileAnswers;
    std::optional<std::u16string> ChooseFile(const FileChooserRequest& request) override {
        fileRequests.push_back(request);
        if (fileAnswers.empty()) return std::nullopt;
        auto answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }
    WebView* WebMain() override { return webMain; }
    void RefreshMenuGrid() override { ++gridRefreshes; }
    void ProcessPendingEvents() override {
        if (pendingEvents) pendingEvents();
    }
    void WaitWithEvents(int milliseconds) override {
        waits.push_back(milliseconds);
        ProcessPendingEvents();
        EditorHost::WaitWithEvents(milliseconds);
        ProcessPendingEvents();
    }
    void EndProgram(int exitCode) override {
        if (!endForReal) throw app::ProgramEnded{exitCode};
    }
    void StateChanged(WindowPart part) override { changes.push_back(part); }
    void WindowLoadStep(kb::WindowLoadStep step) override { loadSteps.push_back(step); }

    // Forgets what was recorded (the script of answers included).
    void ClearRecords() {
        changes.clear();
        loadSteps.clear();
        waits.clear();
        gridRefreshes = 0;
        fileRequests.clear();
        fileAnswers.clear();
        prompt->Clear();
    }
};

// The host every test process starts with (installed by the test main).
TestHost& Hosts();

}  // namespace kb::test
