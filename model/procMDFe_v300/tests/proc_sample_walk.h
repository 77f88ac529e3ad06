// A complete sample processed MDF-e walked field by field: the MDF-e sample
// under MDFe and an authorization protocol. The protocol walk takes any
// binding of protMDFe, so the units of the messages that carry one can walk
// theirs the same way.
#pragma once

#include <memory>
#include <string>

#include "model/mdfe_v300/tests/mdfe_sample_walk.h"

namespace mdfe::test {

struct ProtocolSampleOptions {
  // The Signature subtree of the binding (in the MDF-e namespace).
  bool bindingSignature = true;
};

inline constexpr char16_t kSampleProtocolId[] = u"MDFe935200000012345";

template <class TProtMDFe>
void WalkProtMDFeSample(const FieldWalk& w, const std::shared_ptr<TProtMDFe>& prot,
                        const ProtocolSampleOptions& options = {}) {
  WALK_FIELD(w, prot, Versao, u"3.00");
  auto inf = prot->Get_InfProt();
  WALK_FIELD(w, inf, Id, kSampleProtocolId);
  WALK_FIELD(w, inf, TpAmb, u"2");
  WALK_FIELD(w, inf, VerAplic, u"SVRS202001101042");
  WALK_FIELD(w, inf, ChMDFe, kSampleId + 4);
  WALK_FIELD(w, inf, DhRecbto, u"2020-01-15T10:31:02-03:00");
  WALK_FIELD(w, inf, NProt, u"935200000012345");
  WALK_FIELD(w, inf, DigVal, u"2jmj7l5rSw0yVb/vlWAYkK/YBwk=");
  WALK_FIELD(w, inf, CStat, u"100");
  WALK_FIELD(w, inf, XMotivo, u"Autorizado o uso do MDF-e");
  auto fisco = prot->Get_InfFisco();
  WALK_FIELD(w, fisco, CMsg, u"001");
  WALK_FIELD(w, fisco, XMsg, u"Mensagem do fisco ao contribuinte");
  if (options.bindingSignature) sample_walk::WalkSignature(w, prot->Get_Signature());
}

template <class MdfeProc>
void WalkMdfeProcSample(const FieldWalk& w, const std::shared_ptr<MdfeProc>& proc,
                        const MDFeSampleOptions& options = {}) {
  WALK_FIELD(w, proc, Versao, u"3.00");
  WALK_FIELD(w, proc, IpTransmissor, u"200.198.1.10");
  WalkMDFeTree(w, proc->Get_MDFe(), options);
  WalkProtMDFeSample(w, proc->Get_ProtMDFe(), {.bindingSignature = options.bindingSignature});
}

}  // namespace mdfe::test
