#pragma once
// Raw numbers on byte streams: Doubles as the 8 bytes of IEEE 754 double precision and Int32 values as 4 bytes of
// two's complement, both little-endian, with nothing before or after them.

#include "platform/io/streams.h"
#include "platform/runtime/types.h"

void WriteDoubleToStream(TStream& Stream, double Value);
void WriteInt32ToStream(TStream& Stream, Integer Value);

// Read the next 8 (4) bytes. A short read or a failure of the stream sets Error true instead of raising; the value
// is then made of the bytes that could be read, the rest zero. Error is false on success.
double ReadDoubleFromStream(TStream& Stream, bool& Error);
Integer ReadInt32FromStream(TStream& Stream, bool& Error);
