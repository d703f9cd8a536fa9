#pragma once
// Files and streams of the platform: byte streams, the runtime's text files, the file system and the secure
// random source (the system's random device).

#include "platform/io/filesys.h"
#include "platform/io/secure_random.h"
#include "platform/io/streams.h"
#include "platform/io/textfile.h"
