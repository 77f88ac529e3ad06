// The whole document tree: include this to work with documents.
#pragma once

#include "xmlsig/xml/canonical_xml.h"
#include "xmlsig/xml/custom_element.h"
#include "xmlsig/xml/dom_document.h"
#include "xmlsig/xml/file_stream.h"
#include "xmlsig/xml/identifiers.h"
