#include "mdfe_generator.h"

#include <cstdint>

namespace bench {

namespace {

class Generator {
public:
  explicit Generator(std::string& out) : out_(out) {}

  void Open(const char* name) { (out_ += '<') += name, out_ += '>'; }
  void Close(const char* name) { ((out_ += "</") += name) += '>'; }
  void Leaf(const char* name, const std::string& text) {
    Open(name);
    out_ += text;
    Close(name);
  }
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
  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }

  std::string& out_;
  std::uint32_t state_ = 2463534242u;
};

const char* const kTowns[] = {"São Paulo", "Belo Horizonte", "Curitiba", "Florianópolis", "Goiânia",
                              "Ribeirão Preto", "Uberlândia", "Maringá", "Juiz de Fora", "Vitória"};
const char* const kGoods[] = {"GASOLINA", "ÓLEO DIESEL", "ÁLCOOL ETÍLICO", "TINTAS", "GÁS LIQUEFEITO"};

void Header(Generator& g, const std::string& key) {
  g.Raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  g.Raw("<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\">");
  g.Raw(("<infMDFe versao=\"3.00\" Id=\"MDFe" + key + "\">").c_str());
  g.Open("ide");
  g.Leaf("cUF", "35");
  g.Leaf("tpAmb", "2");
  g.Leaf("tpEmit", "1");
  g.Leaf("mod", "58");
  g.Leaf("serie", "1");
  g.Leaf("nMDF", g.Digits(6));
  g.Leaf("cMDF", g.Digits(8));
  g.Leaf("cDV", g.Digits(1));
  g.Leaf("modal", "1");
  g.Leaf("dhEmi", "2024-03-18T09:41:07-03:00");
  g.Leaf("tpEmis", "1");
  g.Leaf("procEmi", "0");
  g.Leaf("verProc", "1.0.0");
  g.Leaf("UFIni", "SP");
  g.Leaf("UFFim", "MG");
  g.Open("infMunCarrega");
  g.Leaf("cMunCarrega", "3550308");
  g.Leaf("xMunCarrega", "São Paulo");
  g.Close("infMunCarrega");
  g.Close("ide");
  g.Open("emit");
  g.Leaf("CNPJ", g.Digits(14));
  g.Leaf("IE", g.Digits(12));
  g.Leaf("xNome", "Transportes Irmãos Araújo &amp; Cia Ltda");
  g.Open("enderEmit");
  g.Leaf("xLgr", "Avenida das Nações Unidas");
  g.Leaf("nro", "1500");
  g.Leaf("xBairro", "Vila Olímpia");
  g.Leaf("cMun", "3550308");
  g.Leaf("xMun", "São Paulo");
  g.Leaf("CEP", "04578000");
  g.Leaf("UF", "SP");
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
  g.Leaf("cMunDescarga", "31" + g.Digits(5));
  g.Leaf("xMunDescarga", g.Pick(kTowns));
  for (int i = 0; i < 6; ++i) {
    g.Open("infCTe");
    g.Leaf("chCTe", g.Digits(44));
    g.Open("infUnidTransp");
    g.Leaf("tpUnidTransp", "1");
    g.Leaf("idUnidTransp", "ABC" + g.Digits(4));
    g.Open("infUnidCarga");
    g.Leaf("tpUnidCarga", "1");
    g.Leaf("idUnidCarga", "CONT" + g.Digits(7));
    g.Leaf("qtdRat", "1.00");
    g.Close("infUnidCarga");
    g.Leaf("qtdRat", "1.00");
    g.Close("infUnidTransp");
    g.Close("infCTe");
  }
  for (int i = 0; i < 4; ++i) {
    g.Open("infNFe");
    g.Leaf("chNFe", g.Digits(44));
    g.Open("peri");
    g.Leaf("nONU", g.Digits(4));
    g.Leaf("xNomeAE", g.Pick(kGoods));
    g.Leaf("xClaRisco", "3");
    g.Leaf("grEmb", "II");
    g.Leaf("qTotProd", g.Digits(3) + " L");
    g.Close("peri");
    g.Close("infNFe");
  }
  g.Close("infMunDescarga");
}

void Trailer(Generator& g, const std::string& key, std::size_t documents) {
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
  g.Leaf("qCTe", std::to_string(documents * 6));
  g.Leaf("qNFe", std::to_string(documents * 4));
  g.Leaf("vCarga", "1543210.55");
  g.Leaf("cUnid", "01");
  g.Leaf("qCarga", "28750.0000");
  g.Close("tot");
  g.Raw("<infAdic><infCpl>Carga perigosa: siga as instruções do envelope &amp; da ficha de emergência. "
        "Motorista orientado conforme a Resolução ANTT n&#xBA; 5.947/2021.</infCpl></infAdic>");
  g.Close("infMDFe");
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
  g.Raw((g.Base64(27) + "=").c_str());
  g.Raw("</DigestValue></Reference></SignedInfo><SignatureValue>");
  g.Raw((g.Base64(342) + "==").c_str());
  g.Raw("</SignatureValue><KeyInfo><X509Data><X509Certificate>");
  g.Raw(g.Base64(2200).c_str());
  g.Raw("</X509Certificate></X509Data></KeyInfo></Signature></MDFe>");
}

}  // namespace

std::string GenerateMdfe(std::size_t bytes) {
  std::string out;
  out.reserve(bytes + 8192);
  Generator g(out);
  const std::string key = g.Digits(44);
  Header(g, key);
  g.Open("infDoc");
  constexpr std::size_t kTrailer = 3200;  // what Trailer writes, roughly
  std::size_t municipalities = 0;
  while (out.size() + kTrailer < bytes) {
    Municipality(g);
    ++municipalities;
  }
  Trailer(g, key, municipalities);
  return out;
}

}  // namespace bench
