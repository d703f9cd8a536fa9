#pragma once
// Unit KRD_streams: text, raw numbers and XML tags on byte streams and text files, and the suite's XML file
// pattern.

#include "suite/foundation/streams/stream_numbers.h"
#include "suite/foundation/streams/stream_text.h"
#include "suite/foundation/streams/xml_pattern.h"
#include "suite/foundation/streams/xml_tags.h"
