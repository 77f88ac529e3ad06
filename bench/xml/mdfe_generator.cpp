/*
 * Builds a synthetic MDF-e document of roughly a requested size as one string. Generator appends
 * to the caller's string, tracks element depth for the indented layout, and draws digits, base64
 * and picks from one xorshift generator with a fixed seed, so a given size and layout always yield
 * the same bytes. GenerateMdfe draws the key, writes Header, repeats Municipality blocks until the
 * size minus a trailer estimate is reached, and then Trailer closes the tree. Because all draws
 * share one sequence, changing the call order changes the content.
 */
#include "mdfe_generator.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace bench {

namespace {

class Generator {
public:
  // out_ refers to the caller's string, which must outlive the Generator.
  Generator(std::string& out, Layout layout) : out_(out), indented_(layout == Layout::Indented) {}

  void Open(const char* name) { OpenTag(std::string("<") + name + ">"); }
  // A start tag written out whole, with its attributes.
  void OpenTag(const std::string& tag) {
    NewLine();
    out_ += tag;
    ++depth_;
  }
  // Depth falls before the line break so the end tag lines up with its start tag. An element
  // opened at depth 1 (two blanks) has its content at four blanks and its end tag again at two.
  void Close(const char* name) {
    --depth_;
    NewLine();
    ((out_ += "</") += name) += '>';
  }
  // Text goes in as given, without escaping, so callers pass entities such as &amp; already
  // written.
  void Leaf(const char* name, const std::string& text) {
    NewLine();
    (out_ += '<') += name, out_ += '>';
    out_ += text;
    ((out_ += "</") += name) += '>';
  }
  // Sibling leaves, in order; their texts are made in the order written.
  void Leaves(std::initializer_list<std::pair<const char*, std::string>> leaves) {
    // The elements of a braced list are evaluated left to right, which is what keeps the draws in
    // written order.
    for (const auto& [name, text] : leaves) Leaf(name, text);
  }
  // Raw neither breaks the line nor changes depth_, so elements written through it stay on one
  // line and must be complete.
  void Raw(const char* text) { out_ += text; }

  std::string Digits(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += static_cast<char>('0' + Next() % 10);
    return s;
  }
  std::string Base64(int count) {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string s;
    for (int i = 0; i < count; ++i) s += kAlphabet[Next() % 64];
    return s;
  }
  template <std::size_t N>
  const char* Pick(const char* const (&items)[N]) {
    return items[Next() % N];
  }

private:
  // This is xorshift32 with shifts 13, 17 and 5; starting from a nonzero seed, the state never
  // becomes zero.
  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }

  // Indented: each element on a line of its own, two blanks per level.
  void NewLine() {
    if (!indented_) return;
    out_ += '\n';
    out_.append(2 * static_cast<std::size_t>(depth_), ' ');
  }

  std::string& out_;
  const bool indented_;
  int depth_ = 0;
  std::uint32_t state_ = 2463534242u;
};

const char* const kTowns[] = {"São Paulo", "Belo Horizonte", "Curitiba", "Florianópolis", "Goiânia",
                              "Ribeirão Preto", "Uberlândia", "Maringá", "Juiz de Fora", "Vitória"};
const char* const kGoods[] = {"GASOLINA", "ÓLEO DIESEL", "ÁLCOOL ETÍLICO", "TINTAS", "GÁS LIQUEFEITO"};

void Header(Generator& g, const std::string& key) {
  g.Raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  g.OpenTag("<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\">");
  g.OpenTag("<infMDFe versao=\"3.00\" Id=\"MDFe" + key + "\">");
  g.Open("ide");
  g.Leaves({{"cUF", "35"}, {"tpAmb", "2"}, {"tpEmit", "1"}, {"mod", "58"}, {"serie", "1"},
            {"nMDF", g.Digits(6)}, {"cMDF", g.Digits(8)}, {"cDV", g.Digits(1)}, {"modal", "1"},
            {"dhEmi", "2024-03-18T09:41:07-03:00"}, {"tpEmis", "1"}, {"procEmi", "0"},
            {"verProc", "1.0.0"}, {"UFIni", "SP"}, {"UFFim", "MG"}});
  g.Open("infMunCarrega");
  g.Leaves({{"cMunCarrega", "3550308"}, {"xMunCarrega", "São Paulo"}});
  g.Close("infMunCarrega");
  g.Close("ide");
  g.Open("emit");
  g.Leaves({{"CNPJ", g.Digits(14)}, {"IE", g.Digits(12)}, {"xNome", "Transportes Irmãos Araújo &amp; Cia Ltda"}});
  g.Open("enderEmit");
  g.Leaves({{"xLgr", "Avenida das Nações Unidas"}, {"nro", "1500"}, {"xBairro", "Vila Olímpia"},
            {"cMun", "3550308"}, {"xMun", "São Paulo"}, {"CEP", "04578000"}, {"UF", "SP"}});
  g.Close("enderEmit");
  g.Close("emit");
  g.Raw("<infModal versaoModal=\"3.00\"><rodo><infANTT><RNTRC>");
  g.Raw(g.Digits(8).c_str());
  g.Raw("</RNTRC></infANTT><veicTracao><cInt>1</cInt><placa>ABC1D23</placa><tara>8000</tara>"
        "<capKG>30000</capKG><condutor><xNome>José Antônio da Conceição</xNome><CPF>");
  g.Raw(g.Digits(11).c_str());
  g.Raw("</CPF></condutor><tpRod>02</tpRod><tpCar>02</tpCar><UF>SP</UF></veicTracao></rodo></infModal>");
}

void Municipality(Generator& g) {
  g.Open("infMunDescarga");
  // "31" followed by five digits makes a seven-digit municipality code.
  g.Leaves({{"cMunDescarga", "31" + g.Digits(5)}, {"xMunDescarga", g.Pick(kTowns)}});
  // Each municipality gets six infCTe and four infNFe, which is what Trailer's qCTe and qNFe
  // multiply by.
  for (int i = 0; i < 6; ++i) {
    g.Open("infCTe");
    g.Leaf("chCTe", g.Digits(44));
    g.Open("infUnidTransp");
    g.Leaves({{"tpUnidTransp", "1"}, {"idUnidTransp", "ABC" + g.Digits(4)}});
    g.Open("infUnidCarga");
    g.Leaves({{"tpUnidCarga", "1"}, {"idUnidCarga", "CONT" + g.Digits(7)}, {"qtdRat", "1.00"}});
    g.Close("infUnidCarga");
    g.Leaf("qtdRat", "1.00");
    g.Close("infUnidTransp");
    g.Close("infCTe");
  }
  for (int i = 0; i < 4; ++i) {
    g.Open("infNFe");
    g.Leaf("chNFe", g.Digits(44));
    g.Open("peri");
    g.Leaves({{"nONU", g.Digits(4)}, {"xNomeAE", g.Pick(kGoods)}, {"xClaRisco", "3"}, {"grEmb", "II"},
              {"qTotProd", g.Digits(3) + " L"}});
    g.Close("peri");
    g.Close("infNFe");
  }
  g.Close("infMunDescarga");
}

void Trailer(Generator& g, const std::string& key, std::size_t documents) {
  // Closes the infDoc that GenerateMdfe opened before its loop.
  g.Close("infDoc");
  g.Open("seg");
  g.Raw("<infResp><respSeg>1</respSeg><CNPJ>");
  g.Raw(g.Digits(14).c_str());
  g.Raw("</CNPJ></infResp><infSeg><xSeg>Seguradora Confiança S.A.</xSeg><CNPJ>");
  g.Raw(g.Digits(14).c_str());
  g.Raw("</CNPJ></infSeg><nApol>");
  g.Raw(g.Digits(10).c_str());
  g.Raw("</nApol><nAver>");
  g.Raw(g.Digits(12).c_str());
  g.Raw("</nAver>");
  g.Close("seg");
  g.Open("tot");
  g.Leaves({{"qCTe", std::to_string(documents * 6)}, {"qNFe", std::to_string(documents * 4)},
            {"vCarga", "1543210.55"}, {"cUnid", "01"}, {"qCarga", "28750.0000"}});
  g.Close("tot");
  g.Raw("<infAdic><infCpl>Carga perigosa: siga as instruções do envelope &amp; da ficha de emergência. "
        "Motorista orientado conforme a Resolução ANTT n&#xBA; 5.947/2021.</infCpl></infAdic>");
  g.Close("infMDFe");
  // The CDATA section keeps the & in the URL from needing an entity.
  g.Raw(("<infMDFeSupl><qrCodMDFe><![CDATA[https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=" + key +
         "&tpAmb=2]]></qrCodMDFe></infMDFeSupl>")
            .c_str());
  g.Raw("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
        "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
        "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>");
  g.Raw(("<Reference URI=\"#MDFe" + key + "\">").c_str());
  g.Raw("<Transforms><Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
        "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>"
        "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/><DigestValue>");
  // 27 characters plus one '=' make 28, the base64 length of a 20-byte SHA-1 digest.
  g.Raw((g.Base64(27) + "=").c_str());
  g.Raw("</DigestValue></Reference></SignedInfo><SignatureValue>");
  // 342 characters plus "==" make 344, the base64 length of 256 bytes, which is a 2048-bit RSA
  // signature value.
  g.Raw((g.Base64(342) + "==").c_str());
  g.Raw("</SignatureValue><KeyInfo><X509Data><X509Certificate>");
  g.Raw(g.Base64(2200).c_str());
  g.Raw("</X509Certificate></X509Data></KeyInfo></Signature>");
  g.Close("MDFe");
}

}  // namespace

std::string GenerateMdfe(std::size_t bytes, Layout layout) {
  std::string out;
  // The extra 8192 leaves room for the overshoot: the loop can pass the target by part of a
  // Municipality block, plus whatever Trailer writes beyond its estimate.
  out.reserve(bytes + 8192);
  Generator g(out, layout);
  const std::string key = g.Digits(44);
  Header(g, key);
  g.Open("infDoc");
  constexpr std::size_t kTrailer = 3200;  // what Trailer writes, roughly
  std::size_t municipalities = 0;
  // Stops once the written size plus 3200 reaches the target. A target below the header size plus
  // 3200 gives no municipality and counts of zero.
  while (out.size() + kTrailer < bytes) {
    Municipality(g);
    ++municipalities;
  }
  Trailer(g, key, municipalities);
  return out;
}

}  // namespace bench
