// The whole single-sheet check on an arbitrary sheet, with the example
// league's rosters and settings the fuzzer chooses, so every order check
// sees arbitrary lines. The check must print one result and return 0 or 1,
// and batch mode's summary must show a failed check with an error line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "batch_summary.h"
#include "commonutils.h"
#include "fuzz_support.h"
#include "sheet_check.h"

namespace {

// The leading bytes of an input that choose the settings; the rest is the sheet.
constexpr size_t kSettingsBytes = 10;

std::string LeagueSettings(const uint8_t* bytes) {
    static const char* const kLimits[] = {"Min_DF", "Max_DF", "Min_MF", "Max_MF",
                                          "Min_FW", "Max_FW", "Max_DM", "Max_AM"};
    std::string text = "Prompt_To_Finish = 0\n";
    for (size_t i = 0; i < 8; ++i) {
        text += std::string(kLimits[i]) + " = " + std::to_string(bytes[i] % 12) + "\n";
    }
    const uint8_t flags = bytes[8];
    static const char* const kSwitches[] = {"Tactic_7", "Aggression",        "Positions",
                                            "Fitness",  "Conceded_Sub_Apps", "Minutes"};
    for (int bit = 0; bit < 6; ++bit) {
        text += std::string(kSwitches[bit]) + " = " + ((flags >> bit) & 1 ? "1" : "0") + "\n";
    }
    text += "Bench_Size = " + std::to_string(static_cast<int8_t>(bytes[9])) + "\n";
    text += "Abbrevations:\nGK = Goalkeeper\nFW = Forward\n";
    return text;
}

void CopyExampleRosters() {
    for (const char* club : {"ars", "che", "eve", "ful", "liv", "mun", "new", "tot"}) {
        const std::string name = std::string(club) + ".txt";
        fuzz::WriteFile(name.c_str(),
                        fuzz::ReadFile(std::string(LEAGUE_EXAMPLES_DIR) + "/" + name));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kSettingsBytes) {
        return 0;
    }
    const fuzz::ScratchFolder scratch;
    static bool ready = false;
    if (!ready) {
        CopyExampleRosters();
        ready = true;
    }
    static const fuzz::EnvironmentSnapshot environment;
    static fuzz::StdoutCapture capture;

    fuzz::WriteFile("league.dat", LeagueSettings(data));
    fuzz::WriteFile("arssht.txt", data + kSettingsBytes, size - kSettingsBytes);
    capture.Begin();
    const int status = RunSingleSheetChecker("arssht.txt");
    const std::string output = capture.End();
    environment.Restore();

    const std::string correct = "The teamsheet arssht.txt is correct\n";
    fuzz::Require(status == 0 || status == 1, "status " + std::to_string(status));
    if (status == 0) {
        fuzz::Require(output == correct, "a correct sheet printed: " + output);
    } else {
        const size_t start = output.find_first_not_of('\n');
        fuzz::Require(start != std::string::npos && output.compare(start, 5, "Error") == 0,
                      "a faulty sheet printed no error: " + output);
        fuzz::Require(output.find(correct) == std::string::npos,
                      "an error and the success line: " + output);
    }

    // The summary entry that batch mode makes of this output: the code line
    // alone for a correct sheet, at least one error line for a failed one.
    std::vector<std::string> entry;
    AppendSheetResult("arssht.txt", output, status, entry);
    if (status == 0) {
        fuzz::Require(entry.empty(), "a correct sheet left summary lines: " + output);
    } else {
        bool errorLine = false;
        for (const std::string& line : entry) {
            errorLine = errorLine || line.compare(0, 5, "Error") == 0;
        }
        fuzz::Require(errorLine, "a failed sheet left no error line in the summary: " + output);
    }
    return 0;
}
