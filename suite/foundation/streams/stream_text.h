#pragma once
// 8-bit text on byte streams: writing texts and lines, reading lines with a choice of line ends, and searching
// a text. Each byte is one character with the byte's code; strings pass byte for byte. Lines are written with
// CR LF. Errors of the stream on writing pass to the caller.

#include <string>
#include <string_view>

#include "platform/io/streams.h"

// Writes the bytes of S, in chunks of at most 4096 bytes; no length, no terminator.
void WriteStringToStream(TStream& Stream, std::string_view S);
// S, then CR LF.
void WriteLineToStream(TStream& Stream, std::string_view S);

// The next line, read one byte at a time so that the stream stands exactly behind the byte that ended it.
// Bytes of 32 or more and tabs are kept, every other control byte is dropped and ends the line as Mode says:
// 0 at LF, 1 at CR, 2 at CR or LF, 3 at a CR right after an LF, 4 at an LF right after a CR, any other mode
// never. EndOfStream becomes true when a read delivers no byte; the line read so far is returned then.
std::string ReadLineFromStream(TStream& Stream, bool& EndOfStream, int Mode);

// Reads 256-byte blocks from the current position until the gathered text holds Text (ASCII letters compared
// without case) or a short block ends the stream. Found: 0 and the result is the gathered text up to and including
// the first match, the stream standing just behind it; a match may span a block boundary. When there is none:
// Found -1, the result is all that was read and the stream stands at its end.
std::string SearchTextInStream(TStream& Stream, std::string_view Text, int& Found);
