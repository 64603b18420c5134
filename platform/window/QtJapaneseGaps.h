#pragma once
// The Japanese of the few texts that Qt draws in its dialogs but that Qt's
// Japanese translation lacks: the type names of the file list ("Folder",
// "Drive", "File"), which Qt 6 asks for under a context its Japanese
// catalogue does not have. Installed after Qt's translation, it is asked
// first and answers only these.

#include <QTranslator>

namespace platform {

class QtJapaneseGaps : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};

}  // namespace platform
