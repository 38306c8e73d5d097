#pragma once

#include "app/UserInterface.hpp"
#include "gui/CMainFrame.hpp"
#include "gui/Dialogs.hpp"
#include "support/QuietUserInterface.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vek::test {

// Answers every box at once: Ok, or No to a question; records what it was shown.
class AnsweringDialogs final : public gui::Dialogs {
  public:
    explicit AnsweringDialogs(std::vector<std::string>& shown) : shown_(shown) {}
    MessageAnswer message(QWidget*, const std::string& text, const std::string&,
                          MessageButtons buttons, MessageIcon) override {
        shown_.push_back(text);
        return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    }
    std::optional<std::string> openFile(QWidget*, const FileChoice&) override { return {}; }
    std::optional<std::string> saveFile(QWidget*, const FileChoice&) override { return {}; }
    void about(QWidget*) override { shown_.push_back("about"); }
    bool rotation(QWidget*, RotationDialog&) override { return false; }
    bool shrinkage(QWidget*, ShrinkageDialog&) override { return false; }

  private:
    std::vector<std::string>& shown_;
};

// A main window whose boxes answer by themselves, its view 1000 × 800 pixels.
struct TestWindow {
    TestWindow();
    std::vector<std::string> shown;
    std::unique_ptr<gui::CMainFrame> frame;
};

// A closed box of x × y × z mm with its minimum corner at the origin, as binary STL.
void writeBox(const std::filesystem::path& path, float x, float y, float z);

} // namespace vek::test
