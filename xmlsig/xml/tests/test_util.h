// The XML engine's tests share one helper header.
#pragma once

#include "xmlsig/testsupport/xml_test_helpers.h"
