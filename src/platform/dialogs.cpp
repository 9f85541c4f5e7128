#include "platform/dialogs.h"

#include "platform/campos.h"
#include "platform/laco.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTranslator>
#include <utility>

namespace plataforma {

namespace dlg {

namespace {

QWidget *pai()
{
    return QApplication::activeWindow();
}

// The most characters the input box being shown takes (0: its own limit).
int g_maximoEntrada = 0;

// The folder of the file chosen last in a file dialog of this run; where a dialog without a folder
// of its own opens (while it exists).
QString g_ultimaPasta;

QString pastaDoDialogo(const QString &pasta)
{
    if (!pasta.isEmpty())
        return pasta;
    if (!g_ultimaPasta.isEmpty() && QFileInfo(g_ultimaPasta).isDir())
        return g_ultimaPasta;
    return QDir::homePath();
}

QString lembrarPasta(const QString &arquivo)
{
    if (!arquivo.isEmpty())
        g_ultimaPasta = QFileInfo(arquivo).absolutePath();
    return arquivo;
}

// A name to open given without an extension is the file of the one kind offered, unless a file of
// that bare name exists.
QString paraAbrir(const QString &arquivo, const QString &extensao)
{
    if (arquivo.isEmpty() || extensao.isEmpty() || QFileInfo::exists(arquivo))
        return arquivo;
    return comExtensao(arquivo, extensao);
}

// Qt's open dialog takes a typed name as it is, and refuses it when no file has that whole name:
// a name the program completes to a file that exists is taken, completed, without asking Qt.
class DialogoArquivo : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;
    QString extensaoAbrir;

    QString escolhido() const { return m_completo.isEmpty() ? selectedFiles().value(0) : m_completo; }

protected:
    void accept() override
    {
        if (!extensaoAbrir.isEmpty() && acceptMode() == AcceptOpen) {
            const QStringList escolhidos = selectedFiles();
            if (escolhidos.size() == 1) {
                const QString completo = paraAbrir(escolhidos.constFirst(), extensaoAbrir);
                // selectFile() would not do: it leaves the name box alone while it has the focus.
                if (completo != escolhidos.constFirst() && QFileInfo(completo).isFile()) {
                    m_completo = completo;
                    QDialog::accept();
                    return;
                }
            }
        }
        QFileDialog::accept();
    }

private:
    QString m_completo;
};

// A box gives the focus back: once it is gone, the window that was active before it is active
// again, and with it the control that had the focus there. Window managers mostly do this, but
// not all of them, and without one nothing does: the next key would go nowhere.
class DevolverFoco
{
public:
    DevolverFoco()
        : m_janela(QApplication::activeWindow())
    {
    }
    ~DevolverFoco()
    {
        if (m_janela && m_janela->isVisible() && !QApplication::activeWindow())
            m_janela->activateWindow();
    }
    DevolverFoco(const DevolverFoco &) = delete;
    DevolverFoco &operator=(const DevolverFoco &) = delete;

private:
    QPointer<QWidget> m_janela;
};

class Real : public Respondedor
{
public:
    Resposta mensagem(const Caixa &c) override
    {
        DevolverFoco foco;
        QMessageBox box(pai());
        box.setText(c.texto);
        box.setWindowTitle(c.titulo);
        switch (c.icone) {
        case Icone::Critico:
            box.setIcon(QMessageBox::Critical);
            break;
        case Icone::Pergunta:
            box.setIcon(QMessageBox::Question);
            break;
        case Icone::Exclamacao:
            box.setIcon(QMessageBox::Warning);
            break;
        case Icone::Informacao:
            box.setIcon(QMessageBox::Information);
            break;
        case Icone::Nenhum:
            break;
        }
        switch (c.botoes) {
        case Botoes::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case Botoes::OkCancelar:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case Botoes::SimNao:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case Botoes::SimNaoCancelar:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        }
        if (auto *b = box.button(QMessageBox::Yes))
            b->setText(QStringLiteral("&Sim"));
        if (auto *b = box.button(QMessageBox::No))
            b->setText(QStringLiteral("&Não"));
        if (auto *b = box.button(QMessageBox::Cancel))
            b->setText(QStringLiteral("Cancelar"));
        switch (executar(box)) {
        case QMessageBox::Yes:
            return Resposta::Sim;
        case QMessageBox::No:
            return Resposta::Nao;
        case QMessageBox::Cancel:
            return Resposta::Cancelar;
        default:
            return c.botoes == Botoes::SimNao ? Resposta::Nao : Resposta::Ok;
        }
    }

    std::optional<QString> entrada(const QString &pergunta, const QString &titulo, const QString &padrao) override
    {
        DevolverFoco foco;
        QInputDialog d(pai());
        d.setWindowTitle(titulo);
        d.setLabelText(pergunta);
        d.setInputMode(QInputDialog::TextInput);
        d.setTextValue(padrao);
        // Its box is a field like the others: named by its question, cleaned and limited alike.
        if (auto *caixa = d.findChild<QLineEdit *>()) {
            caixa->setAccessibleName(NomeDoRotulo(pergunta));
            LimitarTexto(caixa, g_maximoEntrada > 0 ? g_maximoEntrada : caixa->maxLength());
        }
        if (executar(d) != QDialog::Accepted)
            return std::nullopt;
        return d.textValue();
    }

    QString arquivo(const PedidoArquivo &p) override
    {
        DevolverFoco foco;
        const QString inicio = p.pasta.isEmpty() ? p.nome : QDir(p.pasta).filePath(p.nome);
        DialogoArquivo d(pai(), p.titulo, inicio, filtroQt(p.filtro));
        // No look-up of each folder's own icon: on a large or network folder it delays the dialog.
        d.setOptions(QFileDialog::DontUseCustomDirectoryIcons);
        if (p.salvar) {
            d.setAcceptMode(QFileDialog::AcceptSave);
            d.setFileMode(QFileDialog::AnyFile);
            // Completed by the dialog itself, so that it asks about replacing the file it gives.
            if (p.completar)
                d.setDefaultSuffix(extensaoDoFiltro(p.filtro));
        } else {
            d.setFileMode(QFileDialog::ExistingFile);
            d.extensaoAbrir = extensaoDoFiltro(p.filtro);
        }
        if (executar(d) != QDialog::Accepted)
            return {};
        return d.escolhido();
    }
};

Real g_real;
Respondedor *g_atual = nullptr;

} // namespace

void instalar(Respondedor *r)
{
    g_atual = r;
}

Respondedor &respondedor()
{
    return g_atual ? *g_atual : g_real;
}

Resposta MsgBox(const QString &texto, Icone icone, Botoes botoes, const QString &titulo)
{
    return respondedor().mensagem(Caixa { texto, titulo, icone, botoes });
}

void erro(const QString &descricao, const QString &prefixo)
{
    MsgBox(prefixo + descricao, Icone::Critico, Botoes::Ok, QStringLiteral("Erro"));
}

QString InputBox(const QString &pergunta, const QString &titulo, const QString &padrao, int maximo)
{
    const int antes = std::exchange(g_maximoEntrada, maximo);
    QString t = SemControles(respondedor().entrada(pergunta, titulo, padrao).value_or(QString()));
    g_maximoEntrada = antes;
    // The box holds what is typed to `maximo`, never the default text it was given.
    if (maximo > 0 && t.size() > std::max<qsizetype>(maximo, padrao.size())) {
        t.truncate(maximo);
        MsgBox(MensagemTextoDigitadoCortado(NomeDoRotulo(pergunta), maximo), Icone::Exclamacao, Botoes::Ok,
            QStringLiteral("Aviso"));
    }
    return t;
}

QString abrirArquivo(const QString &titulo, const QString &filtro, const QString &nome, const QString &pasta)
{
    const QString arquivo = respondedor().arquivo(PedidoArquivo { titulo, filtro, nome, false, pastaDoDialogo(pasta) });
    return lembrarPasta(paraAbrir(arquivo, extensaoDoFiltro(filtro)));
}

QString salvarArquivo(
    const QString &titulo, const QString &filtro, const QString &nome, const QString &pasta, bool completar)
{
    const QString arquivo
        = respondedor().arquivo(PedidoArquivo { titulo, filtro, nome, true, pastaDoDialogo(pasta), completar });
    return lembrarPasta(completar ? comExtensao(arquivo, extensaoDoFiltro(filtro)) : arquivo);
}

QString extensaoDoFiltro(const QString &filtro)
{
    const QStringList partes = filtro.split(u'|');
    if (partes.size() != 2)
        return {};
    const QString padrao = partes.at(1).trimmed();
    if (!padrao.startsWith(QStringLiteral("*.")))
        return {};
    const QString ext = padrao.mid(2);
    for (const QChar c : ext)
        if (!c.isLetterOrNumber())
            return {};
    return ext;
}

QString comExtensao(const QString &arquivo, const QString &extensao)
{
    if (arquivo.isEmpty() || extensao.isEmpty())
        return arquivo;
    // A dot anywhere in the name counts as its extension, as in Qt's dialog ("notas.v2" stays).
    const QFileInfo f(arquivo);
    if (f.fileName().contains(u'.') || f.isDir())
        return arquivo;
    return arquivo + u'.' + extensao;
}

QString PastaExistente(const QString &arquivo)
{
    if (arquivo.isEmpty())
        return {};
    QDir d = QFileInfo(arquivo).absoluteDir();
    while (!d.exists() && !d.isRoot())
        d.setPath(QFileInfo(d.absolutePath()).absolutePath());
    return d.absolutePath();
}

bool TraduzirQt()
{
    static QTranslator *traducao = nullptr;
    if (traducao)
        return true;
    auto *t = new QTranslator(qApp);
    if (!t->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qt"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    traducao = t;
    return true;
}

QString filtroQt(const QString &filtro)
{
    const QStringList partes = filtro.split(u'|');
    QStringList r;
    for (int i = 0; i + 1 < partes.size(); i += 2) {
        QString desc = partes.at(i);
        const QString padrao = partes.at(i + 1);
        if (!desc.contains(u'('))
            desc += QStringLiteral(" (%1)").arg(QString(padrao).replace(u';', u' '));
        r << desc;
    }
    if (r.isEmpty() && !filtro.isEmpty())
        r << filtro;
    return r.join(QStringLiteral(";;"));
}

} // namespace dlg

} // namespace plataforma
