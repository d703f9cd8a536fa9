#pragma once
// Files and streams of the platform: byte streams, the runtime's text files and the file system.

#include "platform/io/filesys.h"
#include "platform/io/streams.h"
#include "platform/io/textfile.h"
