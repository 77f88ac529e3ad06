// The walk over a sample MDF-e for every generation of the MDF-e tree: the
// current unit's, the processed document's and the older one. Where a
// generation lacks an element, or binds it otherwise (autXML as one child,
// infEntregaParcial as a list, nAver as a string list), the walk follows the
// interface it is given; each unit's tests pin down which shape it has.
#pragma once

#include <memory>
#include <string>

#include "model/xmlfw/tests/field_walk.h"

namespace mdfe::test {

// Selects which of the schema's alternatives the sample fills and whether the signature subtree is
// walked; the defaults give the main sample with a signature.
struct MDFeSampleOptions {
  // The schema lets emit hold CNPJ or CPF, and each infLocal* CEP or the
  // coordinates: the alternate sample takes the other branch of each.
  bool alternate = false;
  // The Signature subtree of the binding (in the MDF-e namespace).
  bool bindingSignature = true;
};

// infMDFe Id of the sample; the walk reuses it, after a #, for the signature reference URI and,
// past its first four characters MDFe, for the key in the QR code.
inline constexpr char16_t kSampleId[] = u"MDFe35200112345678000195580010000001231000001230";

namespace sample_walk {

// infEntregaParcial: one child, a list (one item, the most the schema takes),
// or not in the generation at all.
template <class InfCTe>
void WalkEntregaParcial(const FieldWalk& w, const std::shared_ptr<InfCTe>& cte) {
  // if constexpr with a requires-expression tests the interface at compile time, so the same
  // template compiles against generations that lack the member, and nothing is walked for them.
  if constexpr (requires { cte->Get_InfEntregaParcial(); }) {
    auto partial = cte->Get_InfEntregaParcial();
    // The list form is recognised by its Add method, and w.Items is given 1 as the sample count,
    // the most the schema takes.
    if constexpr (requires { partial->Add(); }) {
      for (int k = 0; k < w.Items(partial, 1); ++k) {
        auto item = w.Item(partial, k);
        WALK_FIELD(w, item, QtdTotal, u"10.0000");
        WALK_FIELD(w, item, QtdParcial, u"4.0000");
      }
    } else {
      WALK_FIELD(w, partial, QtdTotal, u"10.0000");
      WALK_FIELD(w, partial, QtdParcial, u"4.0000");
    }
  }
}

// nAver: one text element, or a string list of two values.
template <class Seg>
void WalkNAver(const FieldWalk& w, const std::shared_ptr<Seg>& seg, int i) {
  // The text form is recognised by a Set_NAver taking a UTF-16 string; otherwise Get_NAver returns
  // a string list, walked item by item.
  if constexpr (requires { seg->Set_NAver(std::u16string()); }) {
    WALK_FIELD(w, seg, NAver, Nth(u"AVERBACAO-", i));
  } else {
    auto numbers = seg->Get_NAver();
    for (int k = 0; k < w.Items(numbers, 2); ++k) {
      // Values combine the insurance index i and the item index k, so every number differs across
      // insurances and items.
      const std::u16string value = Nth(Nth(u"AVERBACAO-", i) + u".", k);
      // Build appends each value and Check compares it; the remaining mode only reads it, so the
      // getter still runs.
      if (w.Building()) {
        numbers->Add(value);
      } else if (w.Checking()) {
        EXPECT_EQ(sv::U16ToUtf8(numbers->Get_Item(k)), sv::U16ToUtf8(value)) << "nAver";
      } else {
        (void)numbers->Get_Item(k);
      }
    }
  }
}

// One transport unit: its seals and loads are numbered from 0 inside each unit and each load,
// while the unit's own fields use the unit index i.
template <class Unit>
void WalkUnit(const FieldWalk& w, const std::shared_ptr<Unit>& unit, int i) {
  WALK_FIELD(w, unit, TpUnidTransp, Nth(u"", i));
  WALK_FIELD(w, unit, IdUnidTransp, Nth(u"ABCU123456", i));
  auto seals = unit->Get_LacUnidTransp();
  for (int k = 0; k < w.Items(seals, 2); ++k) WALK_FIELD(w, w.Item(seals, k), NLacre, Nth(u"LU", k));
  auto loads = unit->Get_InfUnidCarga();
  for (int k = 0; k < w.Items(loads, 2); ++k) {
    auto load = w.Item(loads, k);
    WALK_FIELD(w, load, TpUnidCarga, Nth(u"", k));
    WALK_FIELD(w, load, IdUnidCarga, Nth(u"CARGA", k));
    auto loadSeals = load->Get_LacUnidCarga();
    for (int m = 0; m < w.Items(loadSeals, 2); ++m) WALK_FIELD(w, w.Item(loadSeals, m), NLacre, Nth(u"LC", m));
    // Every load and every unit get the same qtdRat values; only identifiers and seals vary with
    // the indices.
    WALK_FIELD(w, load, QtdRat, u"1.50");
  }
  WALK_FIELD(w, unit, QtdRat, u"2.25");
}

// Shared by CT-e, NF-e and transported MDF-e entries, which all carry infUnidTransp and peri lists
// of the same classes.
template <class Document>
void WalkUnitsAndDangers(const FieldWalk& w, const std::shared_ptr<Document>& document) {
  auto units = document->Get_InfUnidTransp();
  for (int k = 0; k < w.Items(units, 2); ++k) WalkUnit(w, w.Item(units, k), k);
  auto dangers = document->Get_Peri();
  for (int k = 0; k < w.Items(dangers, 2); ++k) {
    auto danger = w.Item(dangers, k);
    // The first danger gets 1203 and the second ND, so the field holds both kinds of value in one
    // sample.
    WALK_FIELD(w, danger, NONU, k == 0 ? u"1203" : u"ND");
    WALK_FIELD(w, danger, XNomeAE, u"Gasolina");
    WALK_FIELD(w, danger, XClaRisco, u"3");
    WALK_FIELD(w, danger, GrEmb, u"II");
    WALK_FIELD(w, danger, QTotProd, Nth(u"100 L ", k));
    WALK_FIELD(w, danger, QVolTipo, u"2 tambores");
  }
}

template <class Ide>
void WalkIde(const FieldWalk& w, const std::shared_ptr<Ide>& ide) {
  WALK_FIELD(w, ide, CUF, u"35");
  WALK_FIELD(w, ide, TpAmb, u"2");
  WALK_FIELD(w, ide, TpEmit, u"1");
  WALK_FIELD(w, ide, TpTransp, u"1");
  WALK_FIELD(w, ide, Mod, u"58");
  WALK_FIELD(w, ide, Serie, u"1");
  WALK_FIELD(w, ide, NMDF, u"123");
  WALK_FIELD(w, ide, CMDF, u"00000123");
  WALK_FIELD(w, ide, CDV, u"0");
  WALK_FIELD(w, ide, Modal, u"1");
  WALK_FIELD(w, ide, DhEmi, u"2020-01-15T10:30:00-03:00");
  WALK_FIELD(w, ide, TpEmis, u"1");
  WALK_FIELD(w, ide, ProcEmi, u"0");
  WALK_FIELD(w, ide, VerProc, u"Editor 1.0");
  WALK_FIELD(w, ide, UFIni, u"SP");
  WALK_FIELD(w, ide, UFFim, u"MG");
  auto towns = ide->Get_InfMunCarrega();
  for (int i = 0; i < w.Items(towns, 2); ++i) {
    auto town = w.Item(towns, i);
    WALK_FIELD(w, town, CMunCarrega, i == 0 ? u"3550308" : u"3509502");
    WALK_FIELD(w, town, XMunCarrega, i == 0 ? u"São Paulo" : u"Campinas");
  }
  auto route = ide->Get_InfPercurso();
  for (int i = 0; i < w.Items(route, 2); ++i) WALK_FIELD(w, w.Item(route, i), UFPer, i == 0 ? u"RJ" : u"ES");
  WALK_FIELD(w, ide, DhIniViagem, u"2020-01-15T11:00:00-03:00");
  WALK_FIELD(w, ide, IndCanalVerde, u"1");
  // Walked only in generations that bind indCarregaPosterior.
  if constexpr (requires { ide->Get_IndCarregaPosterior(); }) {
    WALK_FIELD(w, ide, IndCarregaPosterior, u"1");
  }
}

template <class Emit>
void WalkEmit(const FieldWalk& w, const std::shared_ptr<Emit>& emit, bool alternate) {
  // The older generation has no CPF: its alternate sample keeps the CNPJ.
  constexpr bool kHasCPF = requires { emit->Get_CPF(); };
  // kHasCPF is used twice: the runtime if sends an alternate sample without CPF to the CNPJ
  // branch, and the if constexpr keeps the CPF call out of code compiled for an interface without
  // Get_CPF.
  if (alternate && kHasCPF) {
    if constexpr (kHasCPF) WALK_FIELD(w, emit, CPF, u"12345678909");
  } else {
    WALK_FIELD(w, emit, CNPJ, u"12345678000195");
  }
  WALK_FIELD(w, emit, IE, u"123456789012");
  // These values contain & and <, so the saved file has to escape them and a Check walk has to get
  // them back unescaped.
  WALK_FIELD(w, emit, XNome, u"Transportadora Exemplo & Filhos Ltda");
  WALK_FIELD(w, emit, XFant, u"Exemplo <Cargas>");
  auto address = emit->Get_EnderEmit();
  WALK_FIELD(w, address, XLgr, u"Rua das Acácias");
  WALK_FIELD(w, address, Nro, u"100");
  WALK_FIELD(w, address, XCpl, u"Galpão 2");
  WALK_FIELD(w, address, XBairro, u"Centro");
  WALK_FIELD(w, address, CMun, u"3550308");
  WALK_FIELD(w, address, XMun, u"São Paulo");
  WALK_FIELD(w, address, CEP, u"01001000");
  WALK_FIELD(w, address, UF, u"SP");
  WALK_FIELD(w, address, Fone, u"1133334444");
  WALK_FIELD(w, address, Email, u"contato@exemplo.com.br");
}

template <class InfDoc>
void WalkInfDoc(const FieldWalk& w, const std::shared_ptr<InfDoc>& infDoc) {
  // Two unloading towns are asked for, each with two CT-e, two NF-e and two MDF-e entries, every
  // entry walking its units and dangers.
  auto towns = infDoc->Get_InfMunDescarga();
  for (int i = 0; i < w.Items(towns, 2); ++i) {
    auto town = w.Item(towns, i);
    WALK_FIELD(w, town, CMunDescarga, i == 0 ? u"3106200" : u"3118601");
    WALK_FIELD(w, town, XMunDescarga, i == 0 ? u"Belo Horizonte" : u"Contagem");
    auto ctes = town->Get_InfCTe();
    for (int k = 0; k < w.Items(ctes, 2); ++k) {
      auto cte = w.Item(ctes, k);
      WALK_FIELD(w, cte, ChCTe, Nth(u"3520011234567800019557001000000456100000456", k));
      WALK_FIELD(w, cte, SegCodBarra, Nth(u"12345678901234567890123456789012345", k));
      WALK_FIELD(w, cte, IndReentrega, u"1");
      // Only CT-e entries walk infEntregaParcial; NF-e and MDF-e entries have no such member.
      WalkUnitsAndDangers(w, cte);
      WalkEntregaParcial(w, cte);
    }
    auto nfes = town->Get_InfNFe();
    for (int k = 0; k < w.Items(nfes, 2); ++k) {
      auto nfe = w.Item(nfes, k);
      WALK_FIELD(w, nfe, ChNFe, Nth(u"3520011234567800019555001000000789100000789", k));
      WALK_FIELD(w, nfe, SegCodBarra, Nth(u"98765432109876543210987654321098765", k));
      WALK_FIELD(w, nfe, IndReentrega, u"1");
      WalkUnitsAndDangers(w, nfe);
    }
    auto mdfes = town->Get_InfMDFeTransp();
    for (int k = 0; k < w.Items(mdfes, 2); ++k) {
      auto transported = w.Item(mdfes, k);
      WALK_FIELD(w, transported, ChMDFe, Nth(u"3520011234567800019558001000000999100000999", k));
      WALK_FIELD(w, transported, IndReentrega, u"1");
      WalkUnitsAndDangers(w, transported);
    }
  }
}

// Takes infMDFe rather than the seg list, because seg is one of its LIST members.
template <class InfMDFe>
void WalkSeg(const FieldWalk& w, const std::shared_ptr<InfMDFe>& inf) {
  auto insurances = inf->Get_Seg();
  for (int i = 0; i < w.Items(insurances, 2); ++i) {
    auto seg = w.Item(insurances, i);
    auto resp = seg->Get_InfResp();
    WALK_FIELD(w, resp, RespSeg, Nth(u"", i));
    // The responsible party takes CNPJ for the first insurance and CPF for the others, covering
    // both members.
    if (i == 0) {
      WALK_FIELD(w, resp, CNPJ, u"12345678000195");
    } else {
      WALK_FIELD(w, resp, CPF, u"12345678909");
    }
    auto insurer = seg->Get_InfSeg();
    WALK_FIELD(w, insurer, XSeg, u"Seguradora Exemplo");
    WALK_FIELD(w, insurer, CNPJ, u"98765432000198");
    WALK_FIELD(w, seg, NApol, Nth(u"APOLICE-", i));
    WalkNAver(w, seg, i);
  }
}

template <class ProdPred>
void WalkProdPred(const FieldWalk& w, const std::shared_ptr<ProdPred>& product, bool alternate) {
  WALK_FIELD(w, product, TpCarga, u"05");
  WALK_FIELD(w, product, XProd, u"Combustíveis");
  WALK_FIELD(w, product, CEAN, u"SEM GTIN");
  WALK_FIELD(w, product, NCM, u"27101259");
  auto lotacao = product->Get_InfLotacao();
  auto loading = lotacao->Get_InfLocalCarrega();
  auto unloading = lotacao->Get_InfLocalDescarrega();
  // The alternate sample swaps the branches, loading by coordinates and unloading by CEP, so the
  // two samples together cover each choice on both sides.
  if (alternate) {
    WALK_FIELD(w, loading, Latitude, u"-23.550520");
    WALK_FIELD(w, loading, Longitude, u"-46.633308");
    WALK_FIELD(w, unloading, CEP, u"30130010");
  } else {
    WALK_FIELD(w, loading, CEP, u"01001000");
    WALK_FIELD(w, unloading, Latitude, u"-19.916681");
    WALK_FIELD(w, unloading, Longitude, u"-43.934493");
  }
}

// Fills or checks the whole signature subtree with fixed sample values; nothing is computed or
// verified cryptographically.
template <class Signature>
void WalkSignature(const FieldWalk& w, const std::shared_ptr<Signature>& signature) {
  WALK_FIELD(w, signature, Id, u"Sig1");
  auto signedInfo = signature->Get_SignedInfo();
  WALK_FIELD(w, signedInfo, Id, u"SI1");
  WALK_FIELD(w, signedInfo->Get_CanonicalizationMethod(), Algorithm,
             u"http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
  WALK_FIELD(w, signedInfo->Get_SignatureMethod(), Algorithm, u"http://www.w3.org/2000/09/xmldsig#rsa-sha1");
  auto reference = signedInfo->Get_Reference();
  WALK_FIELD(w, reference, Id, u"Ref1");
  WALK_FIELD(w, reference, URI, std::u16string(u"#") + kSampleId);
  WALK_FIELD(w, reference, Type, u"http://www.w3.org/2000/09/xmldsig#Object");
  auto transforms = reference->Get_Transforms();
  // Transforms is walked by hand: Build fixes two items, the other modes take the count from the
  // document, and Check also requires it to be two.
  const int count = w.Building() ? 2 : transforms->Count();
  if (w.Checking()) {
    EXPECT_EQ(count, 2);
  }
  for (int i = 0; i < count; ++i) {
    // Build appends a Transform; the other modes read the i-th one.
    auto transform = w.Building() ? transforms->Add() : transforms->Get_Transform(i);
    WALK_FIELD(w, transform, Algorithm, Nth(u"urn:transform:", i));
    // Each transform carries two XPath items, built or checked; a plain read skips them.
    for (int k = 0; k < 2; ++k) {
      const std::u16string xpath = Nth(u"not(ancestor-or-self::x", k) + u")";
      if (w.Building()) {
        transform->Add(xpath);
      } else if (w.Checking()) {
        EXPECT_EQ(transform->Get_XPath(k), xpath);
      }
    }
  }
  WALK_FIELD(w, reference->Get_DigestMethod(), Algorithm, u"http://www.w3.org/2000/09/xmldsig#sha1");
  WALK_FIELD(w, reference, DigestValue, u"2jmj7l5rSw0yVb/vlWAYkK/YBwk=");
  auto value = signature->Get_SignatureValue();
  WALK_FIELD(w, value, Id, u"SV1");
  // The signature value is the element's own text.
  if (w.Building()) {
    value->SetText(u"c2lnbmF0dXJl");
  } else if (w.Checking()) {
    EXPECT_EQ(value->Text(), u"c2lnbmF0dXJl");
  }
  auto keyInfo = signature->Get_KeyInfo();
  WALK_FIELD(w, keyInfo, Id, u"KI1");
  WALK_FIELD(w, keyInfo->Get_X509Data(), X509Certificate, u"Y2VydGlmaWNhdGU=");
}

}  // namespace sample_walk

// Walks the whole sample from the root down, following infMDFe's members in order; each
// generation-specific member is guarded by a requires-expression, so one template serves every
// generation.
template <class TMDFe>
void WalkMDFeTree(const FieldWalk& w, const std::shared_ptr<TMDFe>& mdfe, const MDFeSampleOptions& options = {}) {
  auto inf = mdfe->Get_InfMDFe();
  WALK_FIELD(w, inf, Versao, u"3.00");
  WALK_FIELD(w, inf, Id, kSampleId);
  sample_walk::WalkIde(w, inf->Get_Ide());
  sample_walk::WalkEmit(w, inf->Get_Emit(), options.alternate);
  WALK_FIELD(w, inf->Get_InfModal(), VersaoModal, u"3.00");
  sample_walk::WalkInfDoc(w, inf->Get_InfDoc());
  sample_walk::WalkSeg(w, inf);
  // prodPred is walked only where the generation has it, and gets the alternate flag for its
  // location choice.
  if constexpr (requires { inf->Get_ProdPred(); }) sample_walk::WalkProdPred(w, inf->Get_ProdPred(), options.alternate);
  auto tot = inf->Get_Tot();
  WALK_FIELD(w, tot, QCTe, u"4");
  WALK_FIELD(w, tot, QNFe, u"4");
  WALK_FIELD(w, tot, QMDFe, u"4");
  WALK_FIELD(w, tot, VCarga, u"15000.00");
  WALK_FIELD(w, tot, CUnid, u"01");
  WALK_FIELD(w, tot, QCarga, u"1200.0000");
  auto seals = inf->Get_Lacres();
  for (int i = 0; i < w.Items(seals, 2); ++i) WALK_FIELD(w, w.Item(seals, i), NLacre, Nth(u"Lacre ", i));
  auto authorized = inf->Get_AutXML();
  // autXML as a list (recognised by Add) gets two items, one with CNPJ and one with CPF; as a
  // single child it gets only the CNPJ.
  if constexpr (requires { authorized->Add(); }) {
    for (int i = 0; i < w.Items(authorized, 2); ++i) {
      auto aut = w.Item(authorized, i);
      if (i == 0) {
        WALK_FIELD(w, aut, CNPJ, u"11222333000181");
      } else {
        WALK_FIELD(w, aut, CPF, u"98765432100");
      }
    }
  } else {
    WALK_FIELD(w, authorized, CNPJ, u"11222333000181");
  }
  auto infAdic = inf->Get_InfAdic();
  WALK_FIELD(w, infAdic, InfAdFisco, u"Informação ao fisco");
  WALK_FIELD(w, infAdic, InfCpl, u"Entrega em horário comercial");
  if constexpr (requires { inf->Get_InfRespTec(); }) {
    auto tech = inf->Get_InfRespTec();
    WALK_FIELD(w, tech, CNPJ, u"11222333000181");
    WALK_FIELD(w, tech, XContato, u"Maria Souza");
    WALK_FIELD(w, tech, Email, u"suporte@exemplo.com.br");
    WALK_FIELD(w, tech, Fone, u"11999998888");
    WALK_FIELD(w, tech, IdCSRT, u"001");
    WALK_FIELD(w, tech, HashCSRT, u"aWQ6MDAxOmhhc2g6Q1NSVDEyMzQ=");
  }
  if constexpr (requires { mdfe->Get_InfMDFeSupl(); }) {
    WALK_FIELD(w, mdfe->Get_InfMDFeSupl(), QrCodMDFe,
               std::u16string(u"https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=") + (kSampleId + 4) + u"&tpAmb=2");
  }
  // Skipped when the caller sets bindingSignature to false.
  if (options.bindingSignature) sample_walk::WalkSignature(w, mdfe->Get_Signature());
}


}  // namespace mdfe::test
