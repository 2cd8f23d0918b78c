// Edits of the fixed 1024-character text buffers that help and talk texts are built in.
#pragma once

#include <string>

// Room for 1023 characters and the terminator.
inline constexpr int kTextBufferSize = 1024;

// Inserts text at position (at or past the end: appends), moving the rest right; whatever
// would stand beyond 1023 characters is cut, never inside a two-byte character.
void InsertText(char* buffer, int position, const char* text);
// Removes count characters at position (fewer when the text ends first).
void EraseText(char* buffer, int position, int count);
// Replaces every occurrence of find, scanning on after each inserted replacement; stops once a
// replacement reaches the end of the buffer. Nothing happens when find is empty or either is null.
void ReplaceText(char* buffer, const char* find, const char* replacement);

// n as "%d".
std::string IntToString(int n);
