/*
 * Reads and writes INI text by splitting the whole file into lines and recognising section headers
 * and key lines one at a time. Reading walks those lines to the first match; writing edits the
 * same list in memory, joins it again and replaces the file in one step. Lines that are not being
 * set, such as remarks and unknown keys, are carried through in their order. No state is kept
 * between calls, so each one reads the disk anew.
 */
#include "platform/ini.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <cerrno>

namespace plataforma {

namespace ini {

namespace {

QStringList linhas(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString texto = QString::fromUtf8(f.readAll());
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    // CR LF goes first: the lone CR replacement below would otherwise turn each pair into two line
    // ends.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(u'\r', u'\n');
    QStringList r = texto.split(u'\n');
    // The final line end leaves an empty last piece; kept, it would add a blank line at every
    // write.
    if (!r.isEmpty() && r.last().isEmpty())
        r.removeLast();
    return r;
}

std::optional<QString> secaoDe(const QString &linha)
{
    const QString t = linha.trimmed();
    if (t.startsWith(u'[')) {
        const int fim = t.indexOf(u']');
        if (fim > 0)
            return t.mid(1, fim - 1).trimmed();
    }
    return std::nullopt;
}

// Splits at the first equals sign, so "a=b=c" gives key "a" and value "b=c"; a line starting with
// the sign has no key and is refused. `valor` may be null when only the key matters.
bool chaveDe(const QString &linha, QString *chave, QString *valor)
{
    const QString t = linha.trimmed();
    if (t.isEmpty() || t.startsWith(u';'))
        return false;
    const int igual = t.indexOf(u'=');
    if (igual <= 0)
        return false;
    *chave = t.left(igual).trimmed();
    if (valor)
        *valor = t.mid(igual + 1).trimmed();
    return true;
}

} // namespace

std::optional<QString> ler(const QString &arquivo, const QString &secao, const QString &chave)
{
    bool dentro = false;
    for (const QString &l : linhas(arquivo)) {
        if (auto s = secaoDe(l)) {
            // Set again at every header, so a section that appears twice is searched in both
            // places.
            dentro = s->compare(secao, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString k, v;
        if (dentro && chaveDe(l, &k, &v) && k.compare(chave, Qt::CaseInsensitive) == 0) {
            // A value wrapped in one pair of quotes comes back without them.
            if (v.size() >= 2
                && ((v.startsWith(u'"') && v.endsWith(u'"')) || (v.startsWith(u'\'') && v.endsWith(u'\''))))
                v = v.mid(1, v.size() - 2);
            // A key with nothing after its sign gives an empty string, distinct from the nullopt
            // of a missing key.
            return v;
        }
    }
    return std::nullopt;
}

Escrita gravar(const QString &arquivo, const QString &secao, const QString &chave, const QString &valor)
{
    return gravar(arquivo, secao, { { chave, valor } });
}

Escrita gravar(const QString &arquivo, const QString &secao, const QList<std::pair<QString, QString>> &valores)
{
    QStringList ls = linhas(arquivo);
    bool mudou = false;
    for (const auto &[chave, valor] : valores) {
        QString limpo = valor;
        // A line break inside the value would start a new line, readable as another key or header.
        limpo.replace(u'\r', u' ').replace(u'\n', u' ');
        const QString nova = chave + u'=' + limpo;

        int inicio = -1; // line of the section header
        for (int i = 0; i < ls.size(); ++i) {
            auto s = secaoDe(ls.at(i));
            if (s && s->compare(secao, Qt::CaseInsensitive) == 0) {
                inicio = i;
                break;
            }
        }
        if (inicio < 0) {
            if (!ls.isEmpty() && !ls.last().trimmed().isEmpty())
                ls << QString();
            ls << u'[' + secao + u']' << nova;
            mudou = true;
            continue;
        }
        int fim = ls.size();
        bool feito = false;
        for (int i = inicio + 1; i < ls.size(); ++i) {
            if (secaoDe(ls.at(i))) {
                fim = i;
                break;
            }
            QString k;
            if (chaveDe(ls.at(i), &k, nullptr) && k.compare(chave, Qt::CaseInsensitive) == 0) {
                // The whole line is compared, so "k = 1" becomes "k=1" even though the value is
                // the same.
                if (ls.at(i) != nova) {
                    ls[i] = nova;
                    mudou = true;
                }
                feito = true;
                break;
            }
        }
        if (!feito) {
            // After the section's last non-blank line.
            int pos = fim;
            // With the header at 3, a key at 4, a blank at 5 and the next header at 6, `pos` goes
            // from 6 to 5, keeping the blank between sections.
            while (pos - 1 > inicio && ls.at(pos - 1).trimmed().isEmpty())
                --pos;
            ls.insert(pos, nova);
            mudou = true;
        }
    }
    const QByteArray dados = (ls.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    // A file that already reads byte for byte as it would be written is left alone (each write
    // syncs the disk).
    if (!mudou) {
        QFile atual(arquivo);
        if (atual.open(QIODevice::ReadOnly) && atual.size() == dados.size() && atual.readAll() == dados)
            return {};
    }

    // The old file stays in place until commit succeeds.
    QSaveFile f(arquivo);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly))
        return Escrita::falha(arquivo, errno);
    errno = 0;
    if (f.write(dados) != dados.size()) {
        // Copied first, as cancelling may change errno.
        const int erro = errno;
        f.cancelWriting();
        return Escrita::falha(arquivo, erro);
    }
    errno = 0;
    if (!f.commit())
        return Escrita::falha(arquivo, errno);
    return {};
}

} // namespace ini

} // namespace plataforma
