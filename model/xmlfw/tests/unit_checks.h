// The checks every message, response and event unit passes, over the unit's
// own field walk (field_walk.h) and its sample files in model/<unit>/tests/data.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/xmlfw/tests/field_walk.h"
#include "model/xmlfw/tests/peer_tools.h"
#include "model/xmlfw/tests/test_files.h"
#include "model/xmlfw/xml_document.h"
#include "model/xmlfw/xml_errors.h"
#include "model/xmlfw/xml_node.h"
#include "xmlsig/core/errors.h"

namespace mdfe::test {

// A sample file of a unit's tests.
inline std::string UnitData(const std::string& unit, const std::string& name) {
  return SourceFile("model/" + unit + "/tests/data/" + name).string();
}

inline std::string Saved(const std::shared_ptr<mdfe::xmlfw::IXMLNode>& node) {
  return node->OwnerDocument()->SaveToBytes();
}

inline void ExpectSchemaValid(const std::string& file, const std::string& schema) {
  const auto verdict = ValidateWithSchema(file, schema);
  EXPECT_EQ(verdict.status, 0) << file << "\n" << verdict.output;
}

// A sample file is what its schema describes; the walk finds its values, and
// reading all of them leaves the document as it was loaded.
template <class Load, class Walk>
void ExpectSampleReads(Load load, Walk walk, const std::string& file, const std::string& schema) {
  SCOPED_TRACE(file);
  ExpectSchemaValid(file, schema);
  auto root = load(sv::Utf8ToU16(file));
  walk(FieldWalk(FieldWalk::Mode::Check), root);
  EXPECT_EQ(Saved(root), WithoutSpaceOutsideRoot(ReadFile(file)));
}

// Every field written through a new document: the saved file starts with the
// declaration and the root carrying the only namespace declaration, is valid
// against the schema, loads back with the same values and is not changed by
// reading them.
template <class New, class Load, class Walk>
void ExpectBuiltDocumentRoundTrips(New newDocument, Load load, Walk walk, const std::string& rootName,
                                   const std::string& schema) {
  TempFolder folder;
  auto root = newDocument();
  root->OwnerDocument()->SetEncoding(u"UTF-8");
  walk(FieldWalk(FieldWalk::Mode::Build), root);
  const std::string file = folder.File("built.xml");
  root->OwnerDocument()->SaveToFile(file);
  const std::string bytes = ReadFile(file);
  EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + rootName +
                            " xmlns=\"http://www.portalfiscal.inf.br/mdfe\"",
                        0),
            0u)
      << bytes;
  EXPECT_EQ(bytes.find("xmlns", bytes.find("xmlns") + 1), std::string::npos) << bytes;
  ExpectSchemaValid(file, schema);
  auto loaded = load(sv::Utf8ToU16(file));
  walk(FieldWalk(FieldWalk::Mode::Check), loaded);
  EXPECT_EQ(Saved(loaded), bytes);
}

// Reading every field of a new document creates nothing under its root.
template <class New, class Walk>
void ExpectReadingCreatesNothing(New newDocument, Walk walk) {
  auto root = newDocument();
  const std::string empty = Saved(root);
  walk(FieldWalk(FieldWalk::Mode::Read), root);
  EXPECT_EQ(Saved(root), empty);
}

// The load routine binds only its own root, in the MDF-e namespace: another
// unit's file, the same name without the namespace and in another namespace
// all fail with "Interface not supported".
template <class Load>
void ExpectOnlyItsRootLoads(Load load, const std::string& rootName, const std::string& otherUnitsFile) {
  TempFolder folder;
  const std::string texts[] = {
      "<" + rootName + " versao=\"3.00\"/>",
      "<" + rootName + " xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"3.00\"/>",
  };
  for (const std::string& text : texts) {
    WriteFile(folder.File("in.xml"), text);
    EXPECT_EQ(ErrorOf<mdfe::xmlfw::EIntfCastError>([&] { load(folder.WideFile("in.xml")); }), "Interface not supported")
        << text;
  }
  EXPECT_EQ(ErrorOf<mdfe::xmlfw::EIntfCastError>([&] { load(sv::Utf8ToU16(otherUnitsFile)); }),
            "Interface not supported")
      << otherUnitsFile;
}

}  // namespace mdfe::test

// An integer field of `node`: written, expected or read, by the walk's mode. A
// missing element is no number: reading it raises the conversion error (and,
// like every read, creates nothing).
#define WALK_INT_FIELD(walk, node, Name, value)                  \
  do {                                                           \
    if ((walk).Building()) {                                     \
      (node)->Set_##Name(value);                                 \
    } else if ((walk).Checking()) {                              \
      EXPECT_EQ((node)->Get_##Name(), value) << #node "." #Name; \
    } else {                                                     \
      try {                                                      \
        (void)(node)->Get_##Name();                              \
      } catch (const sv::EConvertError&) {                       \
      }                                                          \
    }                                                            \
  } while (false)
