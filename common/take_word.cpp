/*
 * Splits one word off a text and moves the caller's pointer past it, so repeated calls walk the
 * text word by word; bytes are tested as unsigned char for isspace.
 */
#include "take_word.h"

#include <cctype>

bool TakeWord(const char*& text, char* word, size_t maxLen) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != '\0' && std::isspace(*p)) {
        ++p;
    }
    size_t length = 0;
    while (*p != '\0' && !std::isspace(*p) && length < maxLen) {
        word[length++] = static_cast<char>(*p++);
    }
    word[length] = '\0';
    text = reinterpret_cast<const char*>(p);
    return length > 0;
}
