// Word splitting of the settings and roster readers.
#pragma once

#include <cstddef>

// Copies the next word of at most maxLen characters from text into word
// (room for maxLen + 1) and moves text past it. A longer run of non-blank
// characters is split, its rest left for the next call. White space is the
// C locale's isspace. Returns false, with an empty word, when only white
// space is left.
bool TakeWord(const char*& text, char* word, size_t maxLen);
