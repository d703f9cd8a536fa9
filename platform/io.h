#pragma once
// Files and streams of the platform: byte streams and the runtime's text files.

#include "platform/io/streams.h"
#include "platform/io/textfile.h"
