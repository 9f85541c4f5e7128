/*
 * Builds and runs the dialog that adds or edits a customer or a supplier; one class serves both,
 * with TipoContato choosing the table and the texts. The Abrir functions at the end obtain the
 * form, show it, set its captions and fill it. The caption of cmdok then carries the mode:
 * modoAdicionar compares it with botaoAdicionar to choose between insert and update. The record's
 * código and picture path are kept in the hidden labels lblcodigo and lbllocal. Saving runs from
 * salvar to gravar, which reads the fields, writes the record and, only once it is stored,
 * refreshes the contact list, announces the change and closes the dialog.
 */
#include "parties/frmcadcontato.h"

#include "core/avisos.h"
#include "core/funcoes.h"
#include "parties/frmcliente.h"
#include "platform/campos.h"
#include "platform/combo.h"
#include "platform/db.h"
#include "platform/dialogs.h"
#include "platform/formats.h"
#include "platform/relato.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace plataforma;
using namespace nucleo;

namespace pessoas {

namespace {

const QColor CorRealce = fmt::corVB(QStringLiteral("&HC0FFFF"));
const QColor CorNormal = fmt::corVB(QStringLiteral("&HFFFFFF"));
const QString ErroCadastro = QStringLiteral("Ocorreu o seguinte erro ao tentar cadastrar os dados: ");
constexpr int LadoImagem = 120;

// The picture of a contact without one of its own: a head and shoulders.
QPixmap imagemPadrao()
{
    QPixmap p(LadoImagem, LadoImagem);
    p.fill(QColor(0xe8, 0xec, 0xf0));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0x9a, 0xa7, 0xb4));
    const int l = LadoImagem;
    g.drawEllipse(QRectF(l * 0.32, l * 0.14, l * 0.36, l * 0.36));
    // With a side of 120 this ellipse starts at 67.2 and is 74.4 high, so it ends at 141.6, below
    // the pixmap. Only its upper part shows, which makes the shoulders.
    g.drawEllipse(QRectF(l * 0.14, l * 0.56, l * 0.72, l * 0.62));
    g.setPen(QColor(0xb8, 0xc2, 0xcc));
    g.setBrush(Qt::NoBrush);
    // The half-pixel offset puts the one-pixel frame on pixel centres; on whole coordinates
    // antialiasing would smear it over two pixels.
    g.drawRect(QRectF(0.5, 0.5, l - 1, l - 1));
    return p;
}

} // namespace

// The texts are built on the first call and live until the program ends, so callers may keep the
// reference. They are given by position: two swapped texts would still compile and appear in the
// wrong place.
const TextosContato &textosContato(TipoContato tipo)
{
    static const TextosContato cliente {
        QStringLiteral("Cadastrar Cliente"),
        QStringLiteral("Cadastrando um cliente"),
        QStringLiteral("Nesta área você poderá adicionar/editar um cliente."),
        QStringLiteral("Nome do cliente:"),
        QStringLiteral("Tipo de cliente:"),
        QStringLiteral("O nome do cliente é de preenchimento obrigatório!"),
        QStringLiteral("Adicionar cliente"),
        QStringLiteral("Cadastrar novo cliente"),
        QStringLiteral("Adicionando um cliente!"),
        QStringLiteral("Você está adicionando um novo cliente ao banco de dados"),
        QStringLiteral("Editar cliente"),
        QStringLiteral("Editando um cliente!"),
        QStringLiteral("Você está editando os dados do cliente "),
    };
    static const TextosContato fornecedor {
        QStringLiteral("Cadastrar fornecedor"),
        QStringLiteral("Cadastrando um fornecedor"),
        QStringLiteral("Nesta área você poderá adicionar/editar um cliente."),
        QStringLiteral("Nome do fornecedor:"),
        QStringLiteral("Tipo de fornecedor:"),
        QStringLiteral("O nome do fornecedor é de preenchimento obrigatório!"),
        QStringLiteral("Adicionar fornecedor"),
        QStringLiteral("Cadastrar novo fornecedor"),
        QStringLiteral("Adicionando um fornecedor!"),
        QStringLiteral("Você está adicionando um novo fornecedor ao banco de dados."),
        QStringLiteral("Editar fornecedor"),
        QStringLiteral("Editando um fornecedor!"),
        QStringLiteral("Você está editando os dados do fornecedor "),
    };
    return tipo == TipoContato::Cliente ? cliente : fornecedor;
}

frmcadcontato::frmcadcontato(TipoContato tipo, const QString &nome)
    : m_tipo(tipo)
{
    setObjectName(nome);
    setWindowFlag(Qt::Window);
    // Needs m_tipo, already set by the initialiser, and creates the widgets, XTab1 among them,
    // that the lines below use.
    montar();
    // Load: the background and the first tab.
    AplicarFundo(this);
    XTab1->setCurrentIndex(0);
}

// The two subclasses add only their kind and object name. They exist as separate types because
// dialogoContato asks forms for a dialog by its type.
frmcadcli::frmcadcli()
    : frmcadcontato(TipoContato::Cliente, QStringLiteral("frmcadcli"))
{
}

frmcadforn::frmcadforn()
    : frmcadcontato(TipoContato::Fornecedor, QStringLiteral("frmcadforn"))
{
}

void frmcadcontato::montar()
{
    const TextosContato &tx = textosContato(m_tipo);
    setWindowTitle(tx.tituloLayout);

    // Fields start as children of the dialog; the layouts of the tab pages take them over as
    // parents later. The length limit is set here so that no line is made without one.
    auto linha = [this](const QString &nome, int maximo) {
        auto *e = new QLineEdit(this);
        e->setObjectName(nome);
        LimitarTexto(e, maximo);
        return e;
    };
    auto combo = [this](const QString &nome) {
        auto *c = new ListaSuspensa(this);
        c->setObjectName(nome);
        c->setEditable(true);
        // Text typed by the user is accepted as the field's value but not added to the list, which
        // holds only what carregar read from the database.
        c->setInsertPolicy(QComboBox::NoInsert);
        LimitarTexto(c->lineEdit(), MaximoLugar);
        // The width follows 20 characters instead of the longest stored value, so one long name
        // cannot stretch the dialog.
        c->setMinimumContentsLength(20);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        return c;
    };

    lbltitulo = new QLabel(tx.tituloCabecalho, this);
    lbltitulo->setObjectName(QStringLiteral("lbltitulo"));
    QFont f = lbltitulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    lbltitulo->setFont(f);
    lblsubtitulo = new QLabel(tx.subtituloCabecalho, this);
    lblsubtitulo->setObjectName(QStringLiteral("lblsubtitulo"));
    lblsubtitulo->setWordWrap(true);

    XTab1 = new QTabWidget(this);
    XTab1->setObjectName(QStringLiteral("XTab1"));
    auto *pessoais = new QWidget;
    pessoais->setObjectName(QStringLiteral("pessoais"));
    auto *contato = new QWidget;
    contato->setObjectName(QStringLiteral("contato"));
    XTab1->addTab(pessoais, QStringLiteral("DADOS PESSOAIS"));
    XTab1->addTab(contato, QStringLiteral("DADOS DE CONTATO"));

    txtnome = linha(QStringLiteral("txtnome"), MaximoNome);
    optcpf = new QRadioButton(QStringLiteral("Pessoal Física - CPF"), this);
    optcpf->setObjectName(QStringLiteral("optcpf"));
    optcnpj = new QRadioButton(QStringLiteral("Pessoal Juridica - CNPJ"), this);
    optcnpj->setObjectName(QStringLiteral("optcnpj"));
    optcpf->setChecked(true);
    auto *tipos = new QWidget(this);
    tipos->setObjectName(QStringLiteral("tipos"));
    // Both buttons end up under the same parent, tipos, and radio buttons of one parent exclude
    // each other; lerCampos relies on this when it tests only optcpf.
    auto *lt = new QHBoxLayout(tipos);
    lt->setContentsMargins(0, 0, 0, 0);
    lt->addWidget(optcpf);
    lt->addWidget(optcnpj);
    lt->addStretch(1);
    txtcpf = linha(QStringLiteral("txtcpf"), MaximoCodigo);
    txtinsc = linha(QStringLiteral("txtinsc"), MaximoCodigo);
    cbonascimento = new CaixaData(this);
    cbonascimento->setObjectName(QStringLiteral("cbonascimento"));
    txtadicionais = new QPlainTextEdit(this);
    txtadicionais->setObjectName(QStringLiteral("txtadicionais"));
    txtadicionais->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next field instead of being typed into the notes.
    txtadicionais->setTabChangesFocus(true);
    LimitarTexto(txtadicionais, MaximoNotas);

    img1 = new QPushButton(this);
    img1->setObjectName(QStringLiteral("img1"));
    img1->setFlat(true);
    img1->setIconSize(QSize(LadoImagem, LadoImagem));
    img1->setFixedSize(LadoImagem + 12, LadoImagem + 12);
    img1->setAccessibleName(QStringLiteral("Imagem do contato"));
    img1->setToolTip(QStringLiteral("Clique na imagem acima para altera-la"));
    // An empty path shows the default picture; img1 has to exist by now.
    mostrarImagem({});
    Label1 = new QLabel(QStringLiteral("Clique na imagem acima para altera-la"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignHCenter);
    Label1->setFixedWidth(LadoImagem + 40);

    {
        auto *grade = new QHBoxLayout(pessoais);
        FormularioRotulado form(pessoais);
        form.linha(tx.rotuloNome, txtnome);
        form.linha(tx.rotuloTipo, tipos);
        form.linha(QStringLiteral("CPF/CNPJ:"), txtcpf);
        form.linha(QStringLiteral("Inscrição Estadual:"), txtinsc);
        form.linha(QStringLiteral("Data de nascimento:"), cbonascimento);
        form.linha(QStringLiteral("Informações adicionais:"), txtadicionais);
        // The row just added, the notes, takes the spare height when the window grows.
        form.grade()->setRowStretch(form.linhaAtual() - 1, 1);
        // The name label follows the kind; the date box's editor is what a screen reader reaches.
        cbonascimento->editor()->setAccessibleName(QStringLiteral("Data de nascimento"));
        grade->addLayout(form.grade(), 1);
        auto *imagem = new QVBoxLayout;
        imagem->addWidget(img1, 0, Qt::AlignHCenter);
        imagem->addWidget(Label1, 0, Qt::AlignHCenter);
        imagem->addStretch(1);
        grade->addLayout(imagem);
    }

    txtpais = combo(QStringLiteral("txtpais"));
    txtestado = combo(QStringLiteral("txtestado"));
    txtcidade = combo(QStringLiteral("txtcidade"));
    txtbairro = combo(QStringLiteral("txtbairro"));
    txtendereco = linha(QStringLiteral("txtendereco"), MaximoEndereco);
    txttel = linha(QStringLiteral("txttel"), MaximoCodigo);
    txttel2 = linha(QStringLiteral("txttel2"), MaximoCodigo);
    txtcel = linha(QStringLiteral("txtcel"), MaximoCodigo);
    txtemail = linha(QStringLiteral("txtemail"), MaximoWeb);
    txtsite = linha(QStringLiteral("txtsite"), MaximoWeb);
    {
        auto *l = new QVBoxLayout(contato);
        FormularioRotulado form(contato);
        form.linha(QStringLiteral("País:"), txtpais);
        form.linha(QStringLiteral("Estado:"), txtestado);
        form.linha(QStringLiteral("Cidade:"), txtcidade);
        form.linha(QStringLiteral("Bairro:"), txtbairro);
        form.linha(QStringLiteral("Endereço:"), txtendereco);
        form.linha(QStringLiteral("CEP:"), txttel);
        form.linha(QStringLiteral("Telefone:"), txttel2);
        form.linha(QStringLiteral("Celular/Nextel:"), txtcel);
        form.linha(QStringLiteral("E-mail:"), txtemail);
        form.linha(QStringLiteral("Site:"), txtsite);
        l->addLayout(form.grade());
        l->addStretch(1);
    }

    // Never shown: these two labels carry the parts of the record that have no field of their own.
    // preencher writes both, escolherImagem replaces the path, gravar reads the código back and
    // lerCampos the path. A código label that was never filled is empty, which gravar refuses when
    // editing.
    lblcodigo = new QLabel(this);
    lblcodigo->setObjectName(QStringLiteral("lblcodigo"));
    lblcodigo->hide();
    lbllocal = new QLabel(this);
    lbllocal->setObjectName(QStringLiteral("lbllocal"));
    lbllocal->hide();

    cmdok = new QPushButton(QStringLiteral("Salvar/editar dados"), this);
    cmdok->setObjectName(QStringLiteral("cmdok"));
    cmdsair = new QPushButton(QStringLiteral("Cancelar"), this);
    cmdsair->setObjectName(QStringLiteral("cmdsair"));
    for (QPushButton *b : { cmdok, cmdsair, img1 })
        b->setAutoDefault(false);

    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(lbltitulo);
    raiz->addWidget(lblsubtitulo);
    raiz->addWidget(XTab1, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(cmdok);
    botoes->addWidget(cmdsair);
    raiz->addLayout(botoes);
    resize(640, 460);

    // Each box is painted while it has the focus.
    for (QWidget *w : std::initializer_list<QWidget *> { txtnome, txtcpf, txtinsc, txtendereco, txttel, txttel2, txtcel,
             txtemail, txtsite, txtadicionais, cbonascimento->editor() })
        w->installEventFilter(this);
    for (QComboBox *c : { txtpais, txtestado, txtcidade, txtbairro })
        c->lineEdit()->installEventFilter(this);

    connect(cmdok, &QPushButton::clicked, this, &frmcadcontato::salvar);
    connect(cmdsair, &QPushButton::clicked, this, &QWidget::close);
    connect(img1, &QPushButton::clicked, this, &frmcadcontato::escolherImagem);
}

bool frmcadcontato::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        // The cast holds because montar installs this filter on widgets only.
        QWidget *w = static_cast<QWidget *>(o);
        const QColor cor = e->type() == QEvent::FocusIn ? CorRealce : CorNormal;
        // The date box is coloured through its own function; the other fields get a changed copy
        // of their palette, in which only the Base colour differs.
        if (w == cbonascimento->editor()) {
            cbonascimento->definirCorFundo(cor);
        } else {
            QPalette p = w->palette();
            p.setColor(QPalette::Base, cor);
            w->setPalette(p);
        }
    }
    // The event is only observed here and goes on to the base class, so focus handling in the
    // field itself still takes place.
    return Janela<QWidget>::eventFilter(o, e);
}

void frmcadcontato::carregar()
{
    // The lists are filled afresh; the texts shown (an edit's values) stay.
    const std::pair<QComboBox *, CampoLista> listas[] = { { txtestado, CampoLista::Estado },
        { txtcidade, CampoLista::Cidade }, { txtbairro, CampoLista::Bairro }, { txtpais, CampoLista::Pais } };
    relatarErro([&] {
        for (const auto &[caixa, campo] : listas) {
            // Queried before the box is touched: if this throws, the box keeps its old list and
            // text, the remaining boxes are skipped, and relatarErro reports the failure.
            const QStringList valores = ValoresDistintos(m_tipo, campo);
            // clear() empties the edit text and adding items to an empty box selects the first
            // one, so the text is saved here, the selection removed with -1 and the text put back.
            // With "Centro" typed, the box still shows "Centro" even if the new list lacks it.
            // Signals stay blocked meanwhile, so nobody sees the passing values.
            const QString texto = caixa->currentText();
            const QSignalBlocker b(caixa);
            caixa->clear();
            caixa->addItems(valores);
            caixa->setCurrentIndex(-1);
            caixa->setEditText(texto);
        }
    });
}

void frmcadcontato::preencher(const Contato &c)
{
    txtnome->setText(c.nome);
    txtcpf->setText(c.cpf);
    // An empty or unreadable stored date gives an invalid QDate; the box is then cleared, so that
    // a date already in it is not taken for this record's.
    const QDate nascimento = fmt::lerData(c.nascimento);
    if (nascimento.isValid())
        cbonascimento->definirData(nascimento);
    else
        cbonascimento->limpar();
    // setEditText shows the value whether or not the list holds it, so the lists need not be
    // loaded before this.
    txtpais->setEditText(c.pais);
    txtcidade->setEditText(c.cidade);
    txtestado->setEditText(c.estado);
    txtbairro->setEditText(c.bairro);
    txtendereco->setText(c.endereco);
    txttel->setText(c.tel);
    txttel2->setText(c.tel2);
    txtcel->setText(c.cel);
    txtsite->setText(c.site);
    txtemail->setText(c.email);
    txtadicionais->setPlainText(c.adicionais);
    txtinsc->setText(c.insc);
    // The label holds the path that will be saved, while mostrarImagem changes only what is seen.
    // A record whose picture file cannot be read therefore keeps its path.
    lbllocal->setText(c.local);
    mostrarImagem(c.local);
    // gravar reads this number back to know which record to update.
    lblcodigo->setText(QString::number(c.codigo));
    // Both "f" and "F" select the person; everything else, an empty text included, selects the
    // company and is saved as "j".
    if (c.tipo.toLower() == QStringLiteral("f"))
        optcpf->setChecked(true);
    else
        optcnpj->setChecked(true);
}

// There is no separate mode flag. "Adicionar cliente" on the button means insert; "Editar
// cliente", or the caption montar gives it, means update. Changing the caption of cmdok elsewhere
// therefore changes what saving does.
bool frmcadcontato::modoAdicionar() const
{
    return cmdok->text().toLower() == textosContato(m_tipo).botaoAdicionar.toLower();
}

void frmcadcontato::salvar()
{
    // The name is the only required field, and one made of blanks counts as missing. Returning
    // here leaves the dialog open with everything typed.
    if (txtnome->text().trimmed().isEmpty()) {
        dlg::MsgBox(
            textosContato(m_tipo).nomeObrigatorio, dlg::Icone::Critico, dlg::Botoes::Ok, QStringLiteral("Erro"));
        return;
    }
    if (modoAdicionar())
        adicionar();
    else
        editar();
}

void frmcadcontato::adicionar()
{
    // The result can be dropped: gravar has reported a failure itself and closes the dialog only
    // on success.
    gravar(true);
}

void frmcadcontato::editar()
{
    gravar(false);
}

// Collects the fields into a record without its código, which gravar supplies. It throws on a bad
// date, so it has to be called inside relatarErro.
Contato frmcadcontato::lerCampos() const
{
    Contato c;
    // A field left as it was read is written back as it was.
    c.nome = TextoParaGravar(txtnome);
    c.cpf = TextoParaGravar(txtcpf);
    // An empty box is allowed and leaves nascimento empty. A box with content that makes no valid
    // date stops the save instead of being stored as no date.
    if (!cbonascimento->vazia()) {
        const QDate d = cbonascimento->data();
        if (!d.isValid())
            throw qdb::Erro(QStringLiteral("a data de nascimento \"%1\" não existe").arg(cbonascimento->texto()));
        c.nascimento = fmt::dataBanco(d);
    }
    c.pais = TextoParaGravar(txtpais->lineEdit());
    c.estado = TextoParaGravar(txtestado->lineEdit());
    c.cidade = TextoParaGravar(txtcidade->lineEdit());
    c.bairro = TextoParaGravar(txtbairro->lineEdit());
    c.endereco = TextoParaGravar(txtendereco);
    c.tel = TextoParaGravar(txttel);
    c.tel2 = TextoParaGravar(txttel2);
    c.cel = TextoParaGravar(txtcel);
    c.site = TextoParaGravar(txtsite);
    c.email = TextoParaGravar(txtemail);
    c.insc = TextoParaGravar(txtinsc);
    c.local = lbllocal->text();
    c.adicionais = txtadicionais->toPlainText();
    // The reverse of the choice in preencher; one button is checked from the start, so "j" needs
    // no test of its own.
    c.tipo = optcpf->isChecked() ? QStringLiteral("f") : QStringLiteral("j");
    return c;
}

bool frmcadcontato::gravar(bool inserir)
{
    // Declared outside the lambda because the name is needed after the record is stored.
    Contato c;
    const bool gravado = relatarErro(
        [&] {
            c = lerCampos();
            if (inserir) {
                c.codigo = InserirContato(m_tipo, c);
            } else {
                bool ok = false;
                // Text that is not a number, such as the empty label of a dialog never filled by
                // preencher, sets ok to false. Without this check the código would be 0 and the
                // update would look for a record of that number.
                c.codigo = lblcodigo->text().trimmed().toLongLong(&ok);
                if (!ok)
                    throw qdb::Erro(QStringLiteral("nenhum cadastro foi escolhido para editar"));
                AtualizarContato(m_tipo, c);
            }
        },
        ErroCadastro);
    // Nothing was stored: the dialog keeps everything typed.
    if (!gravado)
        return false;
    // Stored: the windows listing contacts follow; each reports its own failure.
    RecarregarListaContatos(m_tipo);
    // Listeners know the registry by account type, so the kind is mapped back: a customer is
    // announced under Receber, a supplier under Pagar.
    Avisos::instancia().cadastroMudou(RegistroEntrada::Contraparte, contaDoContato(m_tipo), c.nome);
    close();
    return true;
}

void frmcadcontato::mostrarImagem(const QString &caminho)
{
    QPixmap p;
    // A missing or unreadable file makes read() return a null image and so a null pixmap, which
    // ends in the default picture just like an empty path. No message is shown, so a record can be
    // opened and edited without its picture file.
    if (!caminho.isEmpty()) {
        QImageReader leitor(caminho);
        // Applies the orientation stored in the file, so photographs taken sideways appear
        // upright.
        leitor.setAutoTransform(true);
        p = QPixmap::fromImage(leitor.read());
    }
    // Scaling keeps the proportions within the square: 240 x 120 becomes 120 x 60, and smaller
    // pictures are enlarged.
    if (p.isNull())
        img1->setIcon(QIcon(imagemPadrao()));
    else
        img1->setIcon(QIcon(p.scaled(LadoImagem, LadoImagem, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void frmcadcontato::escolherImagem()
{
    const QString arquivo = dlg::abrirArquivo(
        QStringLiteral("Carregar imagem do contato"), QStringLiteral("Arquivos de imagens|*.bmp;*.jpg;*.gif"));
    if (arquivo.isEmpty())
        return;
    QImageReader leitor(arquivo);
    leitor.setAutoTransform(true);
    const QImage imagem = leitor.read();
    // The file is decoded before anything changes, so a failure leaves both the picture shown and
    // the path in lbllocal as they were.
    if (imagem.isNull()) {
        dlg::MsgBox(QStringLiteral("Não foi possível carregar a imagem \"%1\": %2").arg(arquivo, leitor.errorString()),
            dlg::Icone::Critico, dlg::Botoes::Ok, QStringLiteral("Erro"));
        return;
    }
    img1->setIcon(QIcon(
        QPixmap::fromImage(imagem).scaled(LadoImagem, LadoImagem, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    // Only the path is kept, not a copy of the image, and it reaches the database when the record
    // is saved; closing without saving leaves the stored path alone.
    lbllocal->setText(arquivo);
}

frmcadcontato *dialogoContato(TipoContato tipo)
{
    if (tipo == TipoContato::Cliente)
        return forms::form<frmcadcli>();
    return forms::form<frmcadforn>();
}

frmcadcontato *dialogoContatoCarregado(TipoContato tipo)
{
    if (tipo == TipoContato::Cliente)
        return forms::carregado<frmcadcli>();
    return forms::carregado<frmcadforn>();
}

namespace {
// Common start of the three Abrir functions. The button text passed here selects insert or update,
// and it is set on every opening so that a dialog does not keep the mode of an earlier use.
frmcadcontato *mostrar(TipoContato tipo, const QString &titulo, const QString &botao)
{
    frmcadcontato *d = dialogoContato(tipo);
    d->show();
    d->setWindowTitle(titulo);
    d->cmdok->setText(botao);
    return d;
}
} // namespace

frmcadcontato *AbrirNovoContato(TipoContato tipo)
{
    const TextosContato &tx = textosContato(tipo);
    // botaoAdicionar on the button is what makes modoAdicionar true, so saving inserts.
    frmcadcontato *d = mostrar(tipo, tx.tituloNovo, tx.botaoAdicionar);
    d->lbltitulo->setText(tx.cabecalhoNovo);
    d->lblsubtitulo->setText(tx.subtituloNovo);
    d->carregar();
    return d;
}

frmcadcontato *AbrirEdicaoContato(TipoContato tipo, const Contato &c)
{
    const TextosContato &tx = textosContato(tipo);
    // The edit title also serves as the button text; it differs from botaoAdicionar, so saving
    // updates the record whose código preencher stores.
    frmcadcontato *d = mostrar(tipo, tx.tituloEditar, tx.tituloEditar);
    // Comes before carregar, which keeps the texts it finds in the boxes while it refills their
    // lists. If loading the lists fails, the record's own values are still in place.
    d->preencher(c);
    d->lbltitulo->setText(tx.cabecalhoEditar);
    d->lblsubtitulo->setText(tx.subtituloEditar + c.nome);
    d->carregar();
    forms::mostrar(d);
    return d;
}

frmcadcontato *AbrirContatoDaEntrada(TipoConta tipo)
{
    // Receber opens the customer dialog, Pagar the supplier dialog. Once the record is stored, its
    // name goes out through the notice in gravar, not through the pointer returned here.
    const TipoContato t = contatoDaConta(tipo);
    const TextosContato &tx = textosContato(t);
    frmcadcontato *d = mostrar(t, tx.botaoAdicionar, tx.botaoAdicionar);
    d->carregar();
    forms::mostrar(d);
    return d;
}

} // namespace pessoas
