#pragma once
#include <QString>
#include <QStringList>

class QPrinter;

namespace platform {

// Modal boxes. Every box is untitled and shows its text as plain text.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // An information box with OK.
    virtual void message(const QString& text) = 0;
    // A box with Yes and No; true for Yes. questionIcon shows the question mark.
    virtual bool askYesNo(const QString& text, bool questionIcon) = 0;
    // A box with the given buttons, the first the default; gives the index
    // of the button pressed.
    virtual int askButtons(const QString& text, const QStringList& captions) = 0;
    // The page set-up and printer dialogs; true when the user accepted.
    virtual bool pageSetup(QPrinter& printer) = 0;
    virtual bool printDialog(QPrinter& printer) = 0;
};

class RealDialogs : public Dialogs {
public:
    void message(const QString& text) override;
    bool askYesNo(const QString& text, bool questionIcon) override;
    int askButtons(const QString& text, const QStringList& captions) override;
    bool pageSetup(QPrinter& printer) override;
    bool printDialog(QPrinter& printer) override;
};

}  // namespace platform
