#pragma once
// The condition file's mode dialog ("検索文字列入出力モード"): the user chooses
// to read conditions from a file or to write the condition list to one, and
// then the file. Reading asks first when it would replace conditions; with an
// empty list only reading can be chosen, and a list that a condition file
// cannot carry is refused before a file is chosen.

#include <cstdint>
#include <string>

#include "platform/window/Dialog.h"

class CRWmodeDlg : public platform::Dialog {
public:
    static constexpr int TemplateId = 133;

    enum Direction : std::int32_t { ReadFromFile = 0, WriteToFile = 1 };

    // conditionCount: the conditions now in the list; writeRefusal: why the
    // list cannot be written (code page 932), empty when it can.
    explicit CRWmodeDlg(int conditionCount, std::string writeRefusal = {}, QWidget* owner = nullptr);

    // Where the dialog for a file to write starts (code page 932); by default
    // where the file dialog starts on its own.
    void SetSaveFolder(std::string folder) { m_saveFolder = std::move(folder); }

    // After OK: the direction chosen and the full path of the file (code page 932).
    Direction Chosen() const { return static_cast<Direction>(m_direction); }
    const std::string& Path() const { return m_path; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(platform::Exchange& exchange) override;
    void OnOK() override;

private:
    int m_conditionCount;
    std::string m_writeRefusal;
    std::string m_saveFolder;
    std::int32_t m_direction = ReadFromFile;
    std::string m_path;
};
