#pragma once
// One entry of the context menu, and the values its fields take.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace kb {

constexpr int kParameterSlots = 50;

// An entry's parameter texts, one per slot. Most entries of a large menu are never read
// whole (a right-click request reads only the entries it runs): the texts take room only
// once one is written.
class SlotTexts {
public:
    SlotTexts() = default;
    SlotTexts(const SlotTexts& other) : texts_(other.texts_ ? std::make_unique<Texts>(*other.texts_) : nullptr) {}
    SlotTexts& operator=(const SlotTexts& other) {
        if (this != &other) texts_ = other.texts_ ? std::make_unique<Texts>(*other.texts_) : nullptr;
        return *this;
    }
    SlotTexts(SlotTexts&&) noexcept = default;
    SlotTexts& operator=(SlotTexts&&) noexcept = default;

    const std::u16string& operator[](std::size_t slot) const { return texts_ ? (*texts_)[slot] : Empty()[slot]; }
    std::u16string& operator[](std::size_t slot) { return Written()[slot]; }
    void fill(const std::u16string& text) {
        if (texts_ || !text.empty()) Written().fill(text);
    }
    friend bool operator==(const SlotTexts& a, const SlotTexts& b) {
        for (std::size_t k = 0; k < kParameterSlots; ++k)
            if (a[k] != b[k]) return false;
        return true;
    }

private:
    using Texts = std::array<std::u16string, kParameterSlots>;
    static const Texts& Empty() {
        static const Texts empty{};
        return empty;
    }
    Texts& Written() {
        if (!texts_) texts_ = std::make_unique<Texts>();
        return *texts_;
    }
    std::unique_ptr<Texts> texts_;
};

struct MenuEntry {
    std::u16string Text;   // the menu text; for a top-level entry also its MenuExt subkey name
    std::u16string Group;  // group of the preset it was made from; "SYSTEM" for a batch group
    std::u16string Title;  // title of that preset; "BatchGroup" for a batch group
    float Version = 0.0f;  // the preset's version when the entry was made
    std::u16string Key;    // node key: "Context_" or "Batch_" + 4 digits
    SlotTexts Parameter;
    std::array<bool, kParameterSlots> FlagUse{};
    bool PresetMissing = false;  // set while loading; never stored
    int16_t InsertPosition = -1;  // parameter receiving the page input, -1 none
    int16_t Context = 0;          // ContextBit set
    int32_t OpenMode = 0;         // OpenMode value
    std::u16string Style;         // "URL", "EXE" or "BAT"

    friend bool operator==(const MenuEntry&, const MenuEntry&) = default;
};

namespace ContextBit {
constexpr int16_t Normal = 0x1;
constexpr int16_t Image = 0x2;
constexpr int16_t Control = 0x4;
constexpr int16_t Table = 0x8;
constexpr int16_t TextSelect = 0x10;
constexpr int16_t Anchor = 0x20;
constexpr int16_t Unknown = 0x40;
}  // namespace ContextBit

namespace OpenMode {
constexpr int32_t NewWindow = 0;
constexpr int32_t SameWindow = 1;
constexpr int32_t InternetExplorer = 256;
constexpr int32_t Firefox = 257;
constexpr int32_t Opera = 258;
constexpr int32_t GoogleChrome = 260;
constexpr int32_t Vivaldi = 264;
}  // namespace OpenMode

}  // namespace kb
