// Byte-order marks and line ends of the text files that marlisk reads.
#include "text_file.h"

#include "platform.h"

TextStart SkipByteOrderMark(FILE* file) {
    const long start = std::ftell(file);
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
    // Only the look-alike start of a mark was read: go back to where it began.
    std::clearerr(file);
    if (start < 0 || std::fseek(file, start, SEEK_SET) != 0) {
        return TextStart::Unreadable;
    }
    return TextStart::Plain;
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
