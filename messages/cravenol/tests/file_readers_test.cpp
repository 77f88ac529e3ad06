// Every reader of a file a user or a layout names reads a regular file only:
// a FIFO (which would block an ordinary open until some writer came), a
// folder, or /dev/zero behind a link (which would never end) is refused at
// once, with the reader's own failure; so is a file over 256 MiB (a sparse
// one, and a gibibyte of zeros on the disk), before it is read. Each reader
// runs in a child that SIGALRM ends after a few seconds: a reader that waits
// or reads forever shows as a child that did not end, not as a slow test; and
// a reader that took the file in shows in the child's peak resident memory.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor/template/testsupport/test_time.h"
#include "editor/template/testsupport/scripted_form_port.h"
#include "messages/cravenol/cravenol_definition.h"
#include "messages/cravenol/tests/cravenol_test_support.h"
#include "model/retEnviMDFe_v300/retEnviMDFe_v300.h"
#include "platform/certpicker/default_certificate_file.h"
#include "platform/clock/clock.h"
#include "platform/files/files.h"
#include "platform/hostfolder/host_folder.h"
#include "testsupport/core/child.h"
#include "testsupport/core/files.h"
#include "testsupport/files.h"
#include "xmlsig/core/file_read.h"
#include "xmlsig/core/text.h"
#include "xmlsig/xml/dom_document.h"

namespace mdfe::editor::cravenol {
namespace {

namespace fs = std::filesystem;
using namespace testsupport;

constexpr unsigned kSecondsAllowed = 5;
constexpr std::size_t kMemoryAllowed = std::size_t{2} << 30;  // a reader of /dev/zero stops here, not at the machine's end
constexpr std::size_t kGrowthAllowed = std::size_t{64} << 20;  // far below any of the files read whole

// The batch builder with the template's memo in reach.
class Reader final : public TForm1 {
public:
  using TForm1::TForm1;
  using EditorForm::LoadMemoFromFile;
};

struct Target {
  const char* what;
  std::function<void(const fs::path& path)> make;
  const char* cause;  // what the batch actions say of it
};

struct ReaderRow {
  const char* what;
  // Reads `path` (already in place); answers how it ended, "" for a file
  // it took as read.
  std::function<std::string(const fs::path& path, Reader& form, ScriptedSigner& signer,
                            editor::testsupport::ScriptedFormPort& port)>
      read;
};

std::string Refusal(const platform::FileError& e) { return std::string(platform::CauseInPortuguese(e.Problem())); }

std::string LastMessage(const editor::testsupport::ScriptedFormPort& port) {
  return port.Messages().empty() ? "no message" : port.Messages().back().text;
}

TEST(FileReaders, RefuseAFifoAFolderAndDevZeroAtOnce) {
  const mdfe::testsupport::TempFolder folder("file-readers-test-");
  editor::testsupport::TestClock clock;
  const Target targets[] = {
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "não é um arquivo comum"},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "não é um arquivo comum"},
      {"/dev/zero through a link", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       "não é um arquivo comum"},
      {"a sparse file over 256 MiB",
       [](const fs::path& p) { mdfe::testcore::MakeSparseFile(p, sv::kFileSizeLimit + 1, SmallMDFe("MDFe1")); },
       "grande demais (mais de 256 MiB)"},
      {"a gibibyte of zeros", [](const fs::path& p) { mdfe::testcore::MakeAllocatedFile(p, std::uint64_t{1} << 30); },
       "grande demais (mais de 256 MiB)"},
  };
  // The batch actions take what the file list shows: a regular file is
  // listed and selected, then something else put under its name.
  const auto selectThenSwap = [&](const fs::path& path, Reader& form, const Target& target) {
    mdfe::testsupport::WriteFile(path, SmallMDFe("MDFe1"));
    SelectFiles(form, path.parent_path(), {path.filename().string()});
    fs::remove(path);
    target.make(path);
  };
  const ReaderRow readers[] = {
      {"platform::ReadWholeFile",
       [](const fs::path& p, Reader&, ScriptedSigner&, editor::testsupport::ScriptedFormPort&) {
         try {
           platform::ReadWholeFile(p);
         } catch (const platform::FileError& e) {
           return Refusal(e);
         }
         return std::string();
       }},
      {"platform::UserDocument",
       [](const fs::path& p, Reader&, ScriptedSigner&, editor::testsupport::ScriptedFormPort&) {
         try {
           platform::UserDocument document(p);
         } catch (const platform::FileError& e) {
           return Refusal(e);
         }
         return std::string();
       }},
      {"the engine's LoadFromFile",
       [](const fs::path& p, Reader&, ScriptedSigner&, editor::testsupport::ScriptedFormPort&) {
         try {
           sv::TSvXMLDOMDocument document;
           document.LoadFromFile(p.string());
         } catch (const sv::EFOpenError& e) {
           return std::string(e.what());
         }
         return std::string();
       }},
      {"a binding unit's Load routine",
       [](const fs::path& p, Reader&, ScriptedSigner&, editor::testsupport::ScriptedFormPort&) {
         try {
           retEnviMDFe_v300::LoadRetEnviMDFeDocument(sv::Utf8ToU16(p.string()));
         } catch (const std::exception& e) {
           return std::string(e.what());
         }
         return std::string();
       }},
      {"the template's text memo",
       [](const fs::path& p, Reader& form, ScriptedSigner&, editor::testsupport::ScriptedFormPort&) {
         try {
           form.LoadMemoFromFile(p);
         } catch (const platform::FileError& e) {
           return Refusal(e);
         }
         return std::string();
       }},
      {"the default certificate row",
       [](const fs::path& p, Reader&, ScriptedSigner&, editor::testsupport::ScriptedFormPort&) {
         const platform::ScopedHostFolder host(p.parent_path());
         fs::rename(p, platform::DefaultCertificateFile::Path());
         return platform::DefaultCertificateFile::ReadRow() ? std::string() : std::string("no row");
       }},
      {"the batch builder's response \"Abrir\"",
       [](const fs::path& p, Reader& form, ScriptedSigner&, editor::testsupport::ScriptedFormPort& port) {
         port.AnswerOpen(p);
         form.Click("Button3");
         return form.LogLines().back() == Lines().loadFailed ? std::string("load failed") : std::string();
       }},
      {"\"Gerar Lote dos arquivos Assinados\"",
       [](const fs::path&, Reader& form, ScriptedSigner&, editor::testsupport::ScriptedFormPort& port) {
         form.Click("Button5");
         return LastMessage(port);
       }},
      {"\"Assinar e Gerar Lote dos arquivos selecionados\"",
       [](const fs::path&, Reader& form, ScriptedSigner&, editor::testsupport::ScriptedFormPort& port) {
         form.Click("Button61");
         return LastMessage(port);
       }},
      {"\"Assinar arquivos selecionados\"",
       [](const fs::path&, Reader& form, ScriptedSigner&, editor::testsupport::ScriptedFormPort& port) {
         form.Click("Button2");
         return LastMessage(port);
       }},
  };
  for (const ReaderRow& reader : readers) {
    const bool fromTheList = std::string(reader.what).starts_with("\"Gerar") ||
                             std::string(reader.what).starts_with("\"Assinar");
    for (const Target& target : targets) {
      SCOPED_TRACE(std::string(reader.what) + " of " + target.what);
      const fs::path path = folder.Path() / "documento.xml";
      fs::remove_all(path);
      fs::remove_all(folder.Path() / "DefCertificado.res");
      ScriptedSigner signer;
      editor::testsupport::ScriptedFormPort port;
      Reader form(signer);
      form.AttachPort(&port);
      if (fromTheList) {
        selectThenSwap(path, form, target);
      } else {
        target.make(path);
      }
      const auto child = mdfe::testcore::RunInChild([&] { return reader.read(path, form, signer, port); },
                                                    {.secondsAllowed = kSecondsAllowed, .memoryAllowed = kMemoryAllowed});
      if (!child.ended) {
        ADD_FAILURE() << (child.signal == SIGALRM ? "still reading after the seconds allowed" : child.errors);
        continue;
      }
      EXPECT_NE(child.result, "") << "taken as a file";
      EXPECT_LT(child.ResidentGrowth(), kGrowthAllowed) << "read in: " << child.ResidentGrowth() << " bytes more";
      if (fromTheList) {
        EXPECT_NE(child.result.find(target.cause), std::string::npos) << child.result;
      }
    }
  }
}

}  // namespace
}  // namespace mdfe::editor::cravenol
