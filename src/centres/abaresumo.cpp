#include "centres/abaresumo.h"

#include "platform/campos.h"

#include "core/frmcarregando.h"
#include "output/impressao.h"
#include "platform/dialogs.h"
#include "platform/formats.h"
#include "platform/sistema.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace plataforma;
using namespace nucleo;

namespace centros {

QString CelulaResumo(const Parcela &p)
{
    return QString::number(p.quantidade) + QStringLiteral(" (") + p.soma.formatar() + u')';
}

AbaResumo::AbaResumo(CadastroCentros cadastro, QWidget *parent)
    : QWidget(parent)
    , m_cadastro(cadastro)
{
    const TextosResumoCentros &tx = textosCadastro(cadastro).resumo;
    lstplanos = new ListaRelatorio(this);
    lstplanos->setObjectName(QStringLiteral("lstplanos"));
    lstplanos->setAccessibleName(QStringLiteral("Resumo"));
    lstplanos->definirColunas(TabelaColunas()
                                  .chave(QStringLiteral("ID"), 600)
                                  .texto(tx.colunaNome, 4400)
                                  .texto(QStringLiteral("Pendentes"), 2300)
                                  .texto(QStringLiteral("Pagas"), 2300)
                                  .texto(QStringLiteral("Total"), 2300));

    lblgeral = new QLabel(this);
    lblgeral->setObjectName(QStringLiteral("lblgeral"));
    lblgeral->setWordWrap(true);
    // A screen reader reads the totals themselves.
    lblgeral->setAccessibleName(QString());

    cmdhtml = NovoBotao(this, QStringLiteral("cmdhtml"), QStringLiteral("Salvar em HTML"));
    cmdtxt = NovoBotao(this, QStringLiteral("cmdtxt"), QStringLiteral("Salvar em TXT"));
    cmdimprimir = NovoBotao(this, QStringLiteral("cmdimprimir"), QStringLiteral("Imprimir Resumo"));

    barraprogresso = new QProgressBar(this);
    barraprogresso->setObjectName(QStringLiteral("barraprogresso"));
    barraprogresso->setAccessibleName(QStringLiteral("Progresso"));
    barraprogresso->setVisible(false);
    m_exportador.Progresbar(barraprogresso);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(barraprogresso, 1);
    botoes->addStretch();
    botoes->addWidget(cmdhtml);
    botoes->addWidget(cmdtxt);
    botoes->addWidget(cmdimprimir);

    auto *v = new QVBoxLayout(this);
    v->addWidget(lstplanos, 1);
    v->addWidget(lblgeral);
    v->addLayout(botoes);

    connect(cmdtxt, &QPushButton::clicked, this, [this] { exportar(saida::Formato::TXT); });
    connect(cmdhtml, &QPushButton::clicked, this, [this] { exportar(saida::Formato::HTML); });
    connect(cmdimprimir, &QPushButton::clicked, this, &AbaResumo::imprimir);
}

void AbaResumo::carregar()
{
    const TextosResumoCentros &tx = textosCadastro(m_cadastro).resumo;
    lstplanos->limpar();
    std::vector<LinhaResumo> linhas;
    try {
        linhas = LojaCentros(m_cadastro).resumo();
    } catch (const qdb::Erro &e) {
        // No figures rather than figures that are not the file's.
        lblgeral->clear();
        dlg::erro(e.descricao());
        return;
    }
    if (linhas.empty()) {
        dlg::MsgBox(tx.nenhum, dlg::Icone::Exclamacao, dlg::Botoes::Ok, tx.tituloNenhum);
        return;
    }

    Carregando carregando;
    carregando.definirMaximo(qint64(linhas.size()));
    std::vector<LinhaLista> tabela;
    tabela.reserve(linhas.size());
    SomaDinheiro pendente, concluido;
    for (size_t i = 0; i < linhas.size(); ++i) {
        carregando.passo(qint64(i) + 1);
        const LinhaResumo &l = linhas[i];
        Parcela total { l.pendentes.quantidade + l.concluidas.quantidade, l.pendentes.soma };
        total.soma += l.concluidas.soma;
        pendente += l.pendentes.soma;
        concluido += l.concluidas.soma;
        tabela.push_back({ { QString::number(i + 1), l.nome, CelulaResumo(l.pendentes), CelulaResumo(l.concluidas),
                               CelulaResumo(total) },
            {}, {} });
    }
    lstplanos->definirLinhas(tabela);
    SomaDinheiro geral = pendente;
    geral += concluido;
    lblgeral->setText(tx.total + geral.formatar() + tx.totalConcluido + concluido.formatar() + tx.totalPendente
        + pendente.formatar());
}

void AbaResumo::exportar(saida::Formato formato)
{
    const TextosResumoCentros &tx = textosCadastro(m_cadastro).resumo;
    const bool txt = formato == saida::Formato::TXT;
    saida::QuadroExportacao q;
    q.layout = saida::Layout::Resumo;
    q.tituloDialogo = txt ? QStringLiteral("Salvar resumo em txt") : QStringLiteral("Salvar resumo em html");
    q.filtro
        = txt ? QStringLiteral("Arquivos de texto (*.txt)|*.txt") : QStringLiteral("Arquivos HTML (*.html)|*.html");
    q.titulo = tx.titulo;
    q.cabecalho = tx.titulo;
    q.slogan = txt ? tx.sloganTxt : tx.sloganHtml;
    q.quebrasSlogan = 1;
    q.totais = lblgeral->text();
    if (txt)
        q.siteFixo = tx.siteFixoTxt;
    else
        q.nomeFixo = tx.nomeFixoHtml;
    saida::Exportar(m_exportador, formato, q, lstplanos, window());
}

void AbaResumo::imprimir()
{
    const TextosResumoCentros &tx = textosCadastro(m_cadastro).resumo;
    saida::ImpressaoLista trabalho;
    if (!trabalho.iniciar())
        return;
    saida::Impressora &p = trabalho.Printer();
    // The printer starts a new page by itself when a line would not fit.
    auto linha = [&p](const QString &texto = {}) {
        if (p.CurrentY > 0 && p.CurrentY + p.TextHeight() > p.ScaleHeight())
            p.NewPage();
        p.Print(texto);
    };

    p.FontSize(14);
    linha();
    linha(tx.titulo);
    linha(QString(87, u'_'));
    linha();

    p.FontSize(12);
    for (int i = 0; i < lstplanos->numeroLinhas(); ++i) {
        lstplanos->limparSelecao();
        lstplanos->selecionar(i);
        linha(tx.rotuloImpresso + lstplanos->texto(i, 1));
        linha(QStringLiteral("Pendentes: ") + lstplanos->texto(i, 2));
        linha(QStringLiteral("Concluídas: ") + lstplanos->texto(i, 3));
        linha(QStringLiteral("Total: ") + lstplanos->texto(i, 4));
        linha(QString(150, u'-'));
    }
    linha();
    linha(lblgeral->text());
    linha();

    const saida::IdentidadeRelatorio id = saida::LerIdentidade();
    p.FontSize(14);
    linha(QStringLiteral("Gerado ") + fmt::dataLonga(sistema::hoje()) + QStringLiteral(" às ")
        + fmt::horaLonga(sistema::hora()));
    linha();
    linha(tx.nomeFixoImpresso.value_or(id.nome));
    linha();
    linha(id.slogan);
    linha(id.site);
    trabalho.terminar();
}

} // namespace centros
