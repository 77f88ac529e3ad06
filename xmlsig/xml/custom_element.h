// Bases of the engine's element models (references, transforms, key
// information, the signature) and of the formatters passed to them.
#pragma once

namespace sv {

class TSvXMLDOMDocument;
class TSvXMLDOMElement;
class TSvXMLDOMNode;

// Formatting hooks applied while element models build their elements.
class TSvXMLCustomFormatter {
public:
  virtual ~TSvXMLCustomFormatter() = default;
  virtual void BeginElement(TSvXMLDOMElement& element) = 0;  // enters an element: path and level grow
  virtual void EndElement(TSvXMLDOMElement& element) = 0;    // leaves it again
  virtual TSvXMLDOMNode* AppendChild(TSvXMLDOMNode& parent, TSvXMLDOMNode& child) = 0;  // with whitespace
  virtual void FormatElement(TSvXMLDOMNode& parent, TSvXMLDOMElement& element) = 0;
  virtual void SetTextContent(TSvXMLDOMElement& element, const char16_t* text, int textType) = 0;
  virtual void FormatText(char16_t* const* text, int textType) = 0;
  virtual int Level() const = 0;
  virtual const char16_t* Path() const = 0;
};

class TSvXMLCustomElement {
public:
  virtual ~TSvXMLCustomElement() = default;

  virtual void Clear() { BoundElement = nullptr; }  // forgets the element
  virtual void LoadFromXML(TSvXMLDOMElement* element) = 0;
  // Builds the model's element in `document`; it is remembered in BoundElement.
  // Derived classes that override it add `using TSvXMLCustomElement::SaveToXML;`
  // to keep the one-argument form visible.
  virtual TSvXMLDOMElement* SaveToXML(TSvXMLDOMDocument* document, TSvXMLCustomFormatter* formatter) = 0;
  TSvXMLDOMElement* SaveToXML(TSvXMLDOMDocument* document) { return SaveToXML(document, nullptr); }

  TSvXMLDOMElement* BoundElement = nullptr;  // the element last loaded from or saved to (not owned)
};

}  // namespace sv
