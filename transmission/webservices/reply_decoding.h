// Getting a service's result element out of the body of its reply. The
// element comes back as well-formed UTF-8 XML, whichever of the two ways the
// authorizer wrote it: as markup inside the SOAP body (taken byte for byte),
// or escaped as the text of the operation's result element (one level of
// escaping removed). The Latin-1 named entities that some authorizers write
// (&aacute; and 25 more) become their characters in UTF-8 either way. What
// is cut out is loaded with the engine's strict reading; an element it
// refuses is no result.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mdfe::transmission {

// Removes one level of XML escaping: the five predefined entities and the
// character references become their characters, so "&amp;lt;" becomes
// "&lt;"; then the 26 Latin-1 named entities ("&aacute;" and the others)
// become theirs in UTF-8. Anything else after an ampersand stays.
std::string fncConverteEntidades(std::string_view text);

// The first element called `name` written as markup without a prefix, from
// the "<" of its start tag to the ">" of its matching end tag (or the whole
// tag when it is empty-element); "" when there is none or its end tag is
// missing.
std::string fncExtraiElemento(std::string_view text, std::string_view name);

// The result element `name` out of a reply body: as markup, with the Latin-1
// named entities replaced; else escaped as text, unescaped once. None when it
// is in the body in neither way, or what was cut out is not one well-formed
// element in UTF-8 (a character XML forbids, a NUL, an end tag inside a
// quoted attribute value that cut it short, an undeclared prefix).
std::optional<std::string> ExtractResultElement(std::string_view replyBody, std::string_view name);

// Strict UTF-8: no overlong forms, surrogates or code points above U+10FFFF.
bool IsValidUtf8(std::string_view text);

}  // namespace mdfe::transmission
