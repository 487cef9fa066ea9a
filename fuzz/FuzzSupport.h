#pragma once
// What every fuzzer shares: a private root folder for the files the code under test reads
// and writes, message boxes answered without a person, "the program ends" made
// catchable, and the ways the fuzzer's bytes become text.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Prompt.h"

namespace kb::fuzz {

// Sets the process up on the first call (later calls do nothing): KESTRELBAY_ROOT points
// at a fresh folder that is removed at exit, message boxes take their default answer, and
// app::EndProgram throws app::ProgramEnded. Every fuzzer calls it first thing.
void Setup();

// The folder KESTRELBAY_ROOT points at.
const std::filesystem::path& Root();

// The scripted prompt; its record of boxes is cleared by Setup's callers per input.
ScriptedPrompt& Prompts();

// The input as text. A first byte with its low bit set makes the rest UTF-16LE code
// units (lone surrogates and all); otherwise the rest is read as UTF-8. So a seed can be
// written by hand, and the fuzzer can still reach every code unit.
std::u16string Text(const uint8_t* data, std::size_t size);

void WriteFile(const std::filesystem::path& file, std::string_view bytes);

// Reports a broken property as a crash, so the fuzzer keeps the input.
void Check(bool holds, const char* what);

}  // namespace kb::fuzz
