// "Abrir" and "2. Salvar" of the MDF-e editor (Orquelin) over synthetic
// MDF-e documents of 1, 10 and 50 MB: headless (the form alone) and through
// its window (Qt offscreen, the window painted once the action ends). The
// file dialogs answer at once, so only the action is measured.
//
//   bench_open_save [runs] [sizes in MB...]
//
// Each figure is a fresh child process (the best of `runs`): the time of the
// action, the child's resident peak while it ran and how much it grew. A
// "2. Salvar" starts from the same document already open. The ratio column
// sets each peak against the headless "Abrir" of the same document.
#include <stdlib.h>

#include <QApplication>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "editor/orquelin/tform1.h"
#include "editor/template/form_port.h"
#include "editor/template/qt/editor_window.h"
#include "editor/template/xml_view_text.h"
#include "platform/files/files.h"
#include "xmlsig/xml/dom_document.h"
#include "mdfe_generator.h"
#include "process_probe.h"

namespace {

namespace fs = std::filesystem;
using mdfe::editor::EditorForm;
using mdfe::editor::FileDialogRequest;
using mdfe::editor::FormPart;
using mdfe::editor::FormPort;

constexpr const char* kOpenButton = "Button12";  // "Abrir"
constexpr const char* kSaveButton = "Button11";  // "2. Salvar"

// Answers the open and save dialogs with fixed files; everything else goes
// to the window behind it, when there is one.
class AnsweringPort final : public FormPort {
public:
  AnsweringPort(fs::path open, fs::path save, FormPort* window)
      : open_(std::move(open)), save_(std::move(save)), window_(window) {}
  void Changed(FormPart part, const std::string& name) override {
    if (window_ != nullptr) window_->Changed(part, name);
  }
  std::optional<fs::path> AskSaveFileName(const FileDialogRequest&) override { return save_; }
  std::optional<fs::path> AskOpenFileName(const FileDialogRequest&) override { return open_; }
  void ShowMessage(mdfe::platform::MessageKind, const std::string& text) override {
    std::fprintf(stderr, "bench_open_save: message: %s\n", text.c_str());
  }

private:
  fs::path open_, save_;
  FormPort* window_;
};

// The last log line must be the action's success line.
void ExpectLogged(const EditorForm& form, const char* what) {
  if (form.LogLines().empty() || form.LogLines().back().find(what) == std::string::npos)
    throw std::runtime_error(std::string("the action did not succeed: ") +
                             (form.LogLines().empty() ? "no log line" : form.LogLines().back()));
}

// One program, headless or in its window, alive for one child process.
class Program {
public:
  Program(const fs::path& open, const fs::path& save, bool window)
      : form_(mdfe::editor::orquelin::MakeOrquelinForm()) {
    if (window) {
      static int argc = 1;
      static char name[] = "bench_open_save";
      static char* argv[] = {name, nullptr};
      application_ = std::make_unique<QApplication>(argc, argv);
      window_ = std::make_unique<mdfe::editor::qt::EditorWindow>(*form_);
      window_->resize(1280, 900);
      window_->show();
      Paint();
    }
    port_ = std::make_unique<AnsweringPort>(open, save, window_.get());
    form_->AttachPort(port_.get());
  }
  ~Program() {
    if (form_) form_->AttachPort(window_.get());
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  void Open() {
    form_->Click(kOpenButton);
    Paint();
    ExpectLogged(*form_, "carregado com sucesso");
  }
  void Save() {
    form_->Click(kSaveButton);
    Paint();
    ExpectLogged(*form_, "salvo com sucesso");
  }

private:
  // What the user would see once the action returned: pending events run and
  // the window drawn.
  void Paint() {
    if (!window_) return;
    QApplication::processEvents();
    static_cast<void>(window_->grab());
  }

  std::unique_ptr<EditorForm> form_;
  std::unique_ptr<QApplication> application_;
  std::unique_ptr<mdfe::editor::qt::EditorWindow> window_;
  std::unique_ptr<AnsweringPort> port_;
};

struct Figures {
  bench::ColdRun open, save;
};

Figures Measure(const fs::path& file, const fs::path& saved, bool window, int runs) {
  Figures f;
  f.open.seconds = f.save.seconds = 1e30;
  for (int i = 0; i < runs; ++i) {
    std::unique_ptr<Program> program;
    const bench::ColdRun open =
        bench::RunCold([&] { program = std::make_unique<Program>(file, saved, window); }, [&] { program->Open(); });
    if (open.seconds < f.open.seconds) f.open = open;
    const bench::ColdRun save = bench::RunCold(
        [&] {
          program = std::make_unique<Program>(file, saved, window);
          program->Open();
        },
        [&] { program->Save(); });
    if (save.seconds < f.save.seconds) f.save = save;
  }
  return f;
}

// The parts of the work on their own: the engine's load of the file, and the
// viewer's checked layout (parsed, one element per line), which it now keeps
// for files up to kShownInFullUpTo and which it made for every file before.
struct Parts {
  bench::ColdRun engineLoad, viewerText;
};

Parts MeasureParts(const fs::path& file, int runs) {
  Parts p;
  p.engineLoad = bench::BestCold(runs, [&] {
    auto document = sv::TSvXMLDOMDocument::Create();
    document->LoadFromFile(file.string());
    static_cast<void>(document.release());  // the child's exit frees it
  });
  p.viewerText = bench::BestCold(runs, [&] {
    static_cast<void>(mdfe::editor::XmlViewText(mdfe::platform::ReadWholeFile(file)).size());
  });
  return p;
}

void Print(const char* what, const bench::ColdRun& run, const bench::ColdRun& headlessOpen) {
  std::printf("  %-24s %8.3f s %9.1f MiB peak %9.1f MiB growth %6.2fx\n", what, run.seconds, run.peakMiB,
              run.peakGrowthMiB, run.peakMiB / headlessOpen.peakMiB);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
  std::vector<std::size_t> sizes;
  for (int i = 2; i < argc; ++i) sizes.push_back(static_cast<std::size_t>(std::atoi(argv[i])));
  if (sizes.empty()) sizes = {1, 10, 50};
  try {
    mdfe::bench::RunFolder folder(fs::temp_directory_path(), "bench-open-save-");
    std::printf("\"Abrir\" and \"2. Salvar\" of the MDF-e editor, best of %d cold run(s);\n"
                "peak: the process's resident peak during the action; ratio: against the headless \"Abrir\"\n",
                runs);
    for (const std::size_t mb : sizes) {
      const fs::path file = folder.Path() / ("mdfe-" + std::to_string(mb) + "MB.xml");
      mdfe::bench::WriteFile(file, bench::GenerateMdfe(mb * 1000 * 1000));
      const fs::path saved = folder.Path() / "saved-MDFe.xml";
      const Figures headless = Measure(file, saved, false, runs);
      const Figures window = Measure(file, saved, true, runs);
      const Parts parts = MeasureParts(file, runs);
      std::printf("%zu MB (%ju bytes)\n", mb, static_cast<std::uintmax_t>(fs::file_size(file)));
      Print("headless \"Abrir\"", headless.open, headless.open);
      Print("headless \"2. Salvar\"", headless.save, headless.open);
      Print("window \"Abrir\"", window.open, headless.open);
      Print("window \"2. Salvar\"", window.save, headless.open);
      Print("the engine's load alone", parts.engineLoad, headless.open);
      Print("the checked layout alone", parts.viewerText, headless.open);
      std::fflush(stdout);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_open_save: %s\n", e.what());
    return 1;
  }
  return 0;
}
