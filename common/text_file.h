// Text files as Windows editors save them: a byte-order mark at the start and
// line ends of LF, CR LF or a lone CR.
#pragma once

#include <cstddef>
#include <cstdio>

enum class TextStart {
    Plain,       // no mark, or a UTF-8 mark now passed over
    Utf16,       // begins FF FE or FE FF: not text this program can read
    Unreadable,  // the start could not be looked at without losing bytes
};

// Looks at the first bytes from the stream's position (a file's start) and
// passes over a UTF-8 byte-order mark (EF BB BF), so the text reads as
// without it. Anything else is left unread, except after a UTF-16 mark.
TextStart SkipByteOrderMark(FILE* file);

// fgets that also ends a line at a lone carriage return: reads at most
// size - 1 characters into piece and stops after a line feed or a carriage
// return; a line feed right after that carriage return belongs to the same
// line end and is read too (kept when there is room). Null at the end of the
// file with nothing read.
char* ReadTextPiece(char* piece, size_t size, FILE* file);

// After c was read: true when c ends a line (LF, or CR with the LF that may
// follow it, which is read here). Call only with a character just read.
bool EndsLine(int c, FILE* file);
