#pragma once
// Message boxes and questions through a sink that the host installs. A box is shown only
// while the process is interactive, a sink is installed and the caller is the host's user
// interface thread; otherwise nothing is shown and the box answers as if the user had
// declined, so a batch run, a worker thread or a test never blocks.
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace sys {

// Buttons and icons as Windows numbers them.
constexpr uint32_t MB_OK = 0x0;
constexpr uint32_t MB_OKCANCEL = 0x1;
constexpr uint32_t MB_ABORTRETRYIGNORE = 0x2;
constexpr uint32_t MB_YESNOCANCEL = 0x3;
constexpr uint32_t MB_YESNO = 0x4;
constexpr uint32_t MB_RETRYCANCEL = 0x5;
constexpr uint32_t MB_ICONERROR = 0x10;
constexpr uint32_t MB_ICONQUESTION = 0x20;
constexpr uint32_t MB_ICONWARNING = 0x30;
constexpr uint32_t MB_ICONINFORMATION = 0x40;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // Shows the box and returns the button chosen (IDOK, IDYES, ...).
    virtual int Show(std::string_view text, uint32_t style) = 0;
};

// The answer of a box that is not shown: Cancel, else No, else Abort, else OK.
int DeclinedAnswer(uint32_t style);

// Off until the host says otherwise. The thread that turns it on is taken for the host's
// user interface thread, the only one that shows boxes.
void SetInteractive(bool interactive);
bool IsInteractive();

// Installs the sink (null: none); returns the one it replaces.
std::shared_ptr<MessageSink> SetMessageSink(std::shared_ptr<MessageSink> sink);

// The text is code page 1252. Shown through the sink on the calling thread.
int MessageBox(std::string_view text, uint32_t style);

// A sink for tests: records every box and answers from a script, declining once the
// script is used up.
class ScriptedMessageSink : public MessageSink {
public:
    struct Shown {
        std::string text;
        uint32_t style;
    };

    void Answer(int answer);
    int Show(std::string_view text, uint32_t style) override;
    std::vector<Shown> Boxes() const;

private:
    mutable std::mutex m_lock;
    std::deque<int> m_answers;
    std::vector<Shown> m_boxes;
};

} // namespace sys
