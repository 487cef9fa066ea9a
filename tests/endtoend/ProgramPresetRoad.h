#pragma once
// The right-click road for entries made from the catalogue's presets that start a
// program: programs the request starts are copies of the recording program, whose
// record shows the exact argument vector.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Request.h"
#include "platform/CodePage.h"
#include "tests/endtoend/RequestRoadFixture.h"
#include "tests/support/InstalledPrograms.h"
#include "tests/support/Recorder.h"

namespace kb::test {

class ProgramPresetRoad : public RequestRoadFixture {
protected:
    void SetUp() override {
        RequestRoadFixture::SetUp();
        record_ = dir_.path() / "program.rec";
        recording_ = std::make_unique<ScopedEnv>("KB_RECORD_FILE", record_.c_str());
        // Programs stand in the test's own folder, searched before the machine's.
        programs_ = std::make_unique<InstalledPrograms>(Bin());
        AddRoot();
    }
    void TearDown() override {
        programs_.reset();
        recording_.reset();
        RequestRoadFixture::TearDown();
    }

    std::filesystem::path Bin() const { return dir_.path() / "bin"; }

    // The argument vector of the recorded program's start; none when nothing started.
    // The started program writes its record on its own time, after the request ended: a
    // start is waited for, and a start that must not happen is given a short while.
    std::optional<std::vector<std::string>> Started(
        std::chrono::milliseconds wait = std::chrono::seconds(10)) const {
        auto record = WaitForRecord(record_, wait);
        if (!record) return std::nullopt;
        return record->argv;
    }
    bool NothingStarted() const { return !Started(std::chrono::milliseconds(300)); }

    // What the request left in entry `index`'s hand-over file, as text.
    static std::optional<std::u16string> HandOver(int index) {
        const std::string digits = std::to_string(10000 + index).substr(1);
        const std::filesystem::path file = folders::ToPath(TempFolder) / ("Temp_" + digits + ".Txt");
        if (!std::filesystem::exists(file)) return std::nullopt;
        return FromAnsi(ReadBytes(file));
    }

    TempDir dir_;
    std::filesystem::path record_;

private:
    std::unique_ptr<ScopedEnv> recording_;
    std::unique_ptr<InstalledPrograms> programs_;
};

}  // namespace kb::test
