// prematch.ini from arbitrary bytes: the reader fails on content only for a
// file in UTF-16, and every text setting it keeps is trimmed and holds no
// line end (a lone CR ends a line as LF does).
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "config.h"
#include "fuzz_support.h"

namespace {

bool StartsAsUtf16(const uint8_t* data, size_t size) {
    return size >= 2 &&
           ((data[0] == 0xFF && data[1] == 0xFE) || (data[0] == 0xFE && data[1] == 0xFF));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::ScratchFolder scratch;
    fuzz::WriteFile("prematch.ini", data, size);
    fenwarp::Config config;
    try {
        config = fenwarp::loadConfig("prematch.ini");
    } catch (const std::runtime_error& error) {
        fuzz::Require(StartsAsUtf16(data, size), std::string("refused: ") + error.what());
        return 0;
    }
    fuzz::Require(!StartsAsUtf16(data, size), "a UTF-16 file read as settings");
    for (const std::string* value :
         {&config.host, &config.username, &config.password, &config.winscpCom, &config.targetDir,
          &config.rostersFile, &config.sheetsTemplate, &config.sheetsArchiveTemplate}) {
        fuzz::Require(fenwarp::trim(*value) == *value, "untrimmed setting: " + *value);
        fuzz::Require(value->find_first_of("\r\n") == std::string::npos,
                      "line end in a setting: " + *value);
    }
    return 0;
}
