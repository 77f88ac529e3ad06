// Text, comment and CDATA nodes.
#pragma once

#include "xmlsig/xml/dom_node.h"

namespace sv {

enum class XmlCharacterDataKind { CDATA, Comment, Text };

class TSvXMLDOMCharacterData : public TSvXMLDOMNode {
public:
  ~TSvXMLDOMCharacterData() override;
  bool ReadNode(XmlLoadOptions options, bool reload) override;
  void WriteNode(TSvXMLCanonicalizationMethod method) override;
  void Unload(XmlLoadOptions kinds) override;
  std::u16string GetNodeValue() const override { return Value(); }
  void SetNodeValue(std::u16string_view value) override;
  const char* ClassName() const override { return "TSvXMLDOMCharacterData"; }
  const std::u16string& RawValue() const override { return Value(); }

  XmlCharacterDataKind Kind() const {
    return type_ == XmlNodeType::Comment        ? XmlCharacterDataKind::Comment
           : type_ == XmlNodeType::CDATASection ? XmlCharacterDataKind::CDATA
                                                   : XmlCharacterDataKind::Text;
  }
  // True for text read from a document (written back as read); false for
  // text set through the tree operations (escaped when written).
  bool FromSource() const { return (classFlags_ & kFromSource) != 0; }

protected:
  TSvXMLDOMCharacterData(TSvXMLDOMDocument* owner, XmlNodeType type, const XmlName* name);
  void SetFromSource(bool fromSource) {
    classFlags_ = static_cast<std::uint8_t>(fromSource ? classFlags_ | kFromSource : classFlags_ & ~kFromSource);
  }
  TSvOwnedNode CopyShallow(TSvXMLDOMDocument& document) const override;
  virtual TSvNodePtr<TSvXMLDOMCharacterData> MakeEmpty(TSvXMLDOMDocument& document) const = 0;

  // Loads an unloaded value for the time of a write or a copy and drops it
  // again afterwards, so that writing an unloaded document leaves it unloaded.
  class TemporaryLoad {
  public:
    explicit TemporaryLoad(TSvXMLDOMCharacterData& node);
    ~TemporaryLoad();
    TemporaryLoad(const TemporaryLoad&) = delete;
    TemporaryLoad& operator=(const TemporaryLoad&) = delete;

  private:
    TSvXMLDOMCharacterData& node_;
    bool wasLoaded_;
  };

  // The text, whoever holds it.
  const std::u16string& Value() const { return SharesValue() ? *shared_ : own_; }
  // The node's own text, to change: a shared one is copied first.
  std::u16string& OwnValue();
  // Empties the text, which is the node's own from then on.
  void ClearValue();
  // Points the node at `run`, a text its document keeps as long as it lives.
  void ShareValue(const std::u16string* run);
  bool SharesValue() const { return (classFlags_ & kSharedValue) != 0; }

  static constexpr std::uint8_t kFromSource = 1;
  static constexpr std::uint8_t kSharedValue = 2;

private:
  // Text read from a document that holds nothing but white space (the line
  // ends and indentation that an indented document holds between nearly
  // any two tags) points at the document's one copy of that run instead of
  // holding a copy of its own: it stays a text node with the characters it
  // was read with, for every reader, and costs the node alone.
  union {
    std::u16string own_;
    const std::u16string* shared_;
  };

  friend class TSvXMLParser;
};

class TSvXMLDOMText : public TSvXMLDOMCharacterData {
public:
  explicit TSvXMLDOMText(TSvXMLDOMDocument* owner);
  TSvXMLDOMNode* CloneNode(bool deep, TSvXMLDOMDocument* document = nullptr) override;
  const char* ClassName() const override { return "TSvXMLDOMText"; }

protected:
  TSvXMLDOMText(TSvXMLDOMDocument* owner, XmlNodeType type, const XmlName* name);
  TSvNodePtr<TSvXMLDOMCharacterData> MakeEmpty(TSvXMLDOMDocument& document) const override;
};

class TSvXMLDOMComment : public TSvXMLDOMCharacterData {
public:
  explicit TSvXMLDOMComment(TSvXMLDOMDocument* owner);
  bool ReadNode(XmlLoadOptions options, bool reload) override;
  void WriteNode(TSvXMLCanonicalizationMethod method) override;
  TSvXMLDOMNode* CloneNode(bool deep, TSvXMLDOMDocument* document = nullptr) override;
  const char* ClassName() const override { return "TSvXMLDOMComment"; }

protected:
  TSvNodePtr<TSvXMLDOMCharacterData> MakeEmpty(TSvXMLDOMDocument& document) const override;
};

class TSvXMLDOMCDATASection : public TSvXMLDOMText {
public:
  explicit TSvXMLDOMCDATASection(TSvXMLDOMDocument* owner);
  bool ReadNode(XmlLoadOptions options, bool reload) override;
  void WriteNode(TSvXMLCanonicalizationMethod method) override;
  TSvXMLDOMNode* CloneNode(bool deep, TSvXMLDOMDocument* document = nullptr) override;
  const char* ClassName() const override { return "TSvXMLDOMCDATASection"; }

protected:
  TSvNodePtr<TSvXMLDOMCharacterData> MakeEmpty(TSvXMLDOMDocument& document) const override;
};

}  // namespace sv
