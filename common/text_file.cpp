// Byte-order marks and line ends of the text files that marlisk reads.
#include "text_file.h"

#include <cctype>

#include "platform.h"

TextStart SkipByteOrderMark(FILE* file) {
    const int first = std::getc(file);
    if (first == EOF) {
        return TextStart::Plain;
    }
    if (first != 0xEF && first != 0xFF && first != 0xFE) {
        // One character can always be pushed back, even on a pipe.
        std::ungetc(first, file);
        return TextStart::Plain;
    }
    const int second = std::getc(file);
    if ((first == 0xFF && second == 0xFE) || (first == 0xFE && second == 0xFF)) {
        return TextStart::Utf16;
    }
    if (first == 0xEF && second == 0xBB && std::getc(file) == 0xBF) {
        return TextStart::Plain;
    }
    // Only the look-alike start of a mark was read: back to the file's start.
    std::clearerr(file);
    return std::fseek(file, 0, SEEK_SET) == 0 ? TextStart::Plain : TextStart::Unreadable;
}

bool EndsLine(int c, FILE* file) {
    if (c == '\n') {
        return true;
    }
    if (c != '\r') {
        return false;
    }
    const int next = ReadChar(file);
    if (next != '\n' && next != EOF) {
        std::ungetc(next, file);
    }
    return true;
}

char* ReadTextPiece(char* piece, size_t size, FILE* file) {
    if (size == 0) {
        return nullptr;
    }
    size_t length = 0;
    while (length < size - 1) {
        const int c = ReadChar(file);
        if (c == EOF) {
            break;
        }
        piece[length++] = static_cast<char>(c);
        if (c == '\r') {
            const int next = ReadChar(file);
            if (next == '\n') {
                if (length < size - 1) {
                    piece[length++] = '\n';
                }
            } else if (next != EOF) {
                std::ungetc(next, file);
            }
            break;
        }
        if (c == '\n') {
            break;
        }
    }
    piece[length] = '\0';
    return length == 0 ? nullptr : piece;
}

bool ReadWord(FILE* file, char* word, size_t maxLen) {
    int c = ReadChar(file);
    while (c != EOF && std::isspace(c)) {
        c = ReadChar(file);
    }
    size_t length = 0;
    while (c != EOF && !std::isspace(c)) {
        word[length++] = static_cast<char>(c);
        if (length == maxLen) {
            break;  // the rest of the run is the next word
        }
        c = ReadChar(file);
    }
    word[length] = '\0';
    // Only the end of the text or a NUL stops the word with EOF.
    return length > 0 && (c != EOF || !StoppedAtNul(file));
}

bool StoppedAtNul(FILE* file) {
    // At the end of the text the stream says so; only a NUL left unread
    // remains to be looked at, and it lies in the stream's buffer.
    if (std::feof(file) || std::ferror(file)) {
        return false;
    }
    const int c = std::getc(file);
    if (c == EOF) {
        return false;
    }
    std::ungetc(c, file);
    return c == '\0';
}

bool RestHoldsNul(FILE* file) {
    while (ReadChar(file) != EOF) {
    }
    return StoppedAtNul(file);
}
