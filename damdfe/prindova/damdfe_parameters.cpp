/*
 * Reads the MDF-e and its road-modal part through the binding getters and returns the report
 * parameters as a flat name/value list in a fixed order, with the print options filling the logo,
 * contingency and protocol entries.
 */
#include "damdfe/prindova/damdfe_parameters.h"

#include "damdfe/prindova/damdfe_fields.h"

namespace mdfe::damdfe {

std::vector<ReportParameter> DamdfeParameters(mdfe_unit::IXMLTMDFe& mdfe, rodo_unit::IXMLRodo& rodo,
                                              const PrintOptions& options) {
  // Each element handle is fetched once here and reused by the entries below.
  const auto infMDFe = mdfe.Get_InfMDFe();
  const auto ide = infMDFe->Get_Ide();
  const auto emit = infMDFe->Get_Emit();
  const auto ender = emit->Get_EnderEmit();
  const auto tot = infMDFe->Get_Tot();
  const auto veicTracao = rodo.Get_VeicTracao();
  const auto condutor = veicTracao->Get_Condutor();

  // The key serves twice: grouped for the printed "chave_acesso", bare for the barcode parameter.
  const std::u16string key = AccessKeyOf(infMDFe->Get_Id());
  std::u16string contingencyData;
  // Contingency data is only built when a contingency text was given, so a normal DAMDFE leaves
  // "contingencia", "barra_dados_mdfe" and "dados_mdfe" empty, entries 5 to 7.
  if (!options.contingency.empty()) contingencyData = ContingencyData(ide->Get_CUF(), ide->Get_TpEmis(), ide->Get_DhEmi());
  const std::u16string groupedData = options.contingency.empty() ? u"" : GroupedContingencyData(contingencyData);

  // Duplicate names stay separate entries in list order, and the caption prefixes stay even when
  // the element's value is empty.
  return {
      {u"nMDF", ide->Get_NMDF()},
      {u"Serie", ide->Get_Serie()},
      {u"tpMDF", ide->Get_TpEmis()},
      {u"chave_acesso", GroupedAccessKey(key)},
      {u"barra_chave_acesso", key},
      {u"contingencia", options.contingency},
      {u"barra_dados_mdfe", contingencyData},
      {u"dados_mdfe", groupedData},
      {u"Nome", u"Nome:" + emit->Get_XNome()},
      {u"End", u"End:" + ender->Get_XLgr()},
      {u"Compl", u"Compl:" + ender->Get_XCpl()},
      {u"Bairro", u"Bairro:" + ender->Get_XBairro()},
      {u"Nro", u"Nro:" + ender->Get_Nro()},
      {u"Mun", u"Mun:" + ender->Get_XMun()},
      {u"UF", u"UF:" + ender->Get_UF()},
      {u"CEP", u"CEP:" + ender->Get_CEP()},
      {u"pFoto", options.logoPath},
      {u"NUM_PROTOCOLO", options.protocol},
      {u"CNPJ", u"CNPJ:" + emit->Get_CNPJ()},
      {u"IE", u"IE:" + emit->Get_IE()},
      {u"DhEmi", ide->Get_DhEmi()},
      {u"Mod", ide->Get_Mod()},
      {u"Serie", ide->Get_Serie()},
      {u"NMDF", ide->Get_NMDF()},
      {u"UFIni", ide->Get_UFIni()},
      {u"QCTe", tot->Get_QCTe()},
      {u"QNFe", tot->Get_QNFe()},
      {u"QCarga", tot->Get_QCarga()},
      {u"Placa", veicTracao->Get_Placa()},
      {u"CPF", condutor->Get_CPF()},
      {u"CNome", condutor->Get_XNome()},
      {u"folha_1", u"1 / 1"},
  };
}

}  // namespace mdfe::damdfe
