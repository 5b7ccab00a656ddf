// Text files as Windows editors save them: a byte-order mark at the start and
// line ends of LF, CR LF or a lone CR. The text ends at the end of the file
// or at a Ctrl-Z (OpenTextFile); a NUL byte, which no text holds, stops
// every reader here (ReadChar) and is told apart by StoppedAtNul.
#pragma once

#include <cstddef>
#include <cstdio>

enum class TextStart {
    Plain,       // no mark, or a UTF-8 mark now passed over
    Utf16,       // begins FF FE or FE FF: not text this program can read
    Unreadable,  // the start could not be looked at without losing bytes
};

// Looks at the first bytes of a file just opened and passes over a UTF-8
// byte-order mark (EF BB BF), so the text reads as without it. Anything else
// is left unread, except after a UTF-16 mark; only a start that looks like a
// mark but is none costs a seek back.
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

// The next word as fscanf's "%Ns" takes it (N = maxLen > 0; word has room
// for maxLen + 1): white space (the C locale's isspace) passed over, then at
// most maxLen other characters; a longer run is left for the next call. The
// white space character that ends a word is taken with it. False when the
// text ends before a word, and when a NUL byte cuts the word short (which
// StoppedAtNul then tells).
bool ReadWord(FILE* file, char* word, size_t maxLen);

// After a reader of this file stopped: true when a NUL byte stopped it (the
// NUL is the next character, left unread by ReadChar), false at the end of
// the text. Reads nothing from the file itself at the end of the text.
bool StoppedAtNul(FILE* file);

// Reads what is left of the text and tells whether the file holds a NUL byte
// before the end of its text: the one that stopped an earlier reader, or one
// in the rest, which no reader took.
bool RestHoldsNul(FILE* file);
