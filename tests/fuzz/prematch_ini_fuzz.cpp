// prematch.ini from arbitrary bytes: the reader never fails on content, and
// every text setting it keeps is trimmed and holds no line feed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "config.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::ScratchFolder scratch;
    fuzz::WriteFile("prematch.ini", data, size);
    const fenwarp::Config config = fenwarp::loadConfig("prematch.ini");
    for (const std::string* value :
         {&config.host, &config.username, &config.password, &config.winscpCom, &config.targetDir,
          &config.rostersFile, &config.sheetsTemplate, &config.sheetsArchiveTemplate}) {
        fuzz::Require(fenwarp::trim(*value) == *value, "untrimmed setting: " + *value);
        fuzz::Require(value->find('\n') == std::string::npos, "line feed in a setting: " + *value);
    }
    return 0;
}
