#pragma once
// Text, raw numbers and XML tags on byte streams and text files, XML tags of a text held in
// memory, and the suite's XML file pattern.

#include "suite/foundation/streams/stream_numbers.h"
#include "suite/foundation/streams/stream_text.h"
#include "suite/foundation/streams/xml_pattern.h"
#include "suite/foundation/streams/xml_tags.h"
#include "suite/foundation/streams/xmltag.h"
