/*
 * Turns a command string into a MediaCommand. The text is folded into lower-case words and
 * compared with the known forms one after another. The result is either a kind with its positions
 * or an Invalid command whose problem text quotes the caller's original wording.
 */
#include "platform/media/media_command.h"

#include <QStringList>

namespace rw {

namespace {

// Takes 1 to 12 digits and nothing else, so a sign or a decimal point is refused and the number
// cannot overflow a qint64. On refusal ms keeps its value.
bool position(const QString& word, qint64& ms)
{
    if (word.isEmpty() || word.size() > 12)
        return false;
    for (QChar c : word)
        if (c < '0' || c > '9')
            return false;
    ms = word.toLongLong();
    return true;
}

MediaCommand refused(const QString& text, const QString& why)
{
    MediaCommand c;
    c.problem = QStringLiteral("The media command \"%1\" %2.").arg(text, why);
    return c;
}

}  // namespace

MediaCommand parseMediaCommand(const QString& text)
{
    const QStringList w = text.simplified().toLower().split(' ', Qt::SkipEmptyParts);
    MediaCommand c;
    const auto is = [&](std::initializer_list<const char*> words) {
        if (w.size() != static_cast<qsizetype>(words.size()))
            return false;
        qsizetype i = 0;
        for (const char* word : words)
            if (w[i++] != QLatin1String(word))
                return false;
        return true;
    };
    if (is({"play"})) {
        c.kind = MediaCommand::Play;
    } else if (is({"play", "wait"})) {
        c.kind = MediaCommand::PlayWait;
    } else if (w.size() >= 2 && w[0] == "play" && w[1] == "from") {
        // "play from 500 to 1500" has five words and sets toMs to 1500; "play from 500" has three
        // and leaves it at -1.
        const bool full = w.size() == 5 && w[3] == "to" && position(w[4], c.toMs);
        const bool open = w.size() == 3;
        if (!(full || open) || !position(w[2], c.fromMs))
            return refused(text, "needs a start and an end position in milliseconds");
        // Equal positions pass, giving an empty range.
        if (full && c.toMs < c.fromMs)
            return refused(text, "ends before it starts");
        c.kind = MediaCommand::PlayRange;
    } else if (is({"pause"}) || is({"pause", "wait"})) {
        c.kind = MediaCommand::Pause;
    } else if (is({"resume"})) {
        c.kind = MediaCommand::Resume;
    } else if (is({"stop"})) {
        c.kind = MediaCommand::Stop;
    } else if (is({"close"})) {
        c.kind = MediaCommand::Close;
    } else {
        return refused(text, "is not known");
    }
    return c;
}

}  // namespace rw
