/*
 * Mails the lists of expenses and income to the alert account's own address, each as an HTML
 * attachment. The switches and the account are checked first, and then each ledger switched on is
 * exported and handed to one shared sender. That sender is deleted once no mail is pending, either
 * here or after the last one ends. The caller receives it only while something is still pending,
 * and null otherwise.
 */
#include "email/alertas.h"

#include "core/chaves.h"
#include "core/frmcarregando.h"
#include "email/cartas.h"
#include "email/contas.h"
#include "email/smtp.h"
#include "output/c_relatorios.h"
#include "output/exportacao.h"
#include "platform/laco.h"
#include "platform/listview.h"
#include "platform/settings.h"
#include "platform/sistema.h"

#include <QApplication>
#include <QDate>
#include <memory>

using namespace plataforma;
using namespace nucleo;

namespace correio {

QString cartaAlerta(bool pagar, const QDate &hoje, const QString &site)
{
    return (pagar ? QStringLiteral("O relatório com todas as despesas que estão vencendo no período informado, "
                                   "encontram-se em anexo.")
                  : QStringLiteral("O relatório com todas as receitas que estão vencendo no período informado, "
                                   "encontram-se em anexo."))
        + rodapeCarta(hoje, site) + QStringLiteral("</font></p>");
}

EnviadorSmtp *enviaralerta(const ListaRelatorio &pagar, const ListaRelatorio &receber)
{
    if (::nucleo::chaves::AlertasMail().ler() != QStringLiteral("1"))
        return nullptr;
    const bool comPagar = ::nucleo::chaves::AlertasPagar().numero() == 1;
    const bool comReceber = ::nucleo::chaves::AlertasReceber().numero() == 1;
    if (!comPagar && !comReceber)
        return nullptr;
    // The alert account as saved; never the example the window shows while nothing was saved.
    const QString endereco = cfg::ler(cfg::Configuracoes, QStringLiteral("Conf-email"), {}).trimmed();
    const QString servidor = cfg::ler(cfg::Configuracoes, QStringLiteral("Conf-servidor"), {}).trimmed();
    if (!problemaDaConta(endereco, servidor).isEmpty())
        return nullptr;

    // Their own queue: a slow or silent alert server never holds up the user's mails.
    auto *smtp = new EnviadorSmtp(qApp, FilaEnvio::Alertas);
    // The sender goes once both mails were handed over and every one of them ended.
    auto pronto = std::make_shared<bool>(false);
    // The flag covers the gap between the two mails: the first may end while the second is still
    // being exported, leaving nothing pending, and the loop still needs the sender. The deletion
    // is deferred because this runs inside the sender's own signal.
    const auto terminou = [smtp, pronto] {
        if (*pronto && smtp->pendentes() == 0)
            smtp->deleteLater();
    };
    QObject::connect(smtp, &EnviadorSmtp::enviado, smtp, terminou);
    QObject::connect(smtp, &EnviadorSmtp::falhou, smtp, terminou);
    QObject::connect(smtp, &EnviadorSmtp::cancelado, smtp, terminou);

    const QDate hoje = sistema::hoje();
    const QString site = saida::LerIdentidade().site;
    const struct
    {
        bool ligado;
        bool pagar;
        // Held by reference, so the caller's lists must stay alive while events are handled below.
        const ListaRelatorio &lista;
        const char *assunto;
        const char *arquivo;
    } mails[] = {
        { comPagar, true, pagar, AssuntoAlertaPagar, "AlertaPagar.html" },
        { comReceber, false, receber, AssuntoAlertaReceber, "AlertaReceber.html" },
    };
    for (const auto &m : mails) {
        if (!m.ligado)
            continue;
        QByteArray tabela;
        {
            // The block closes this notice before the mail is handed over.
            Carregando carregando(QStringLiteral("Enviando e-mail..."),
                QStringLiteral("O software está enviado para o email cadastrados as despesas e receitas que estão "
                               "vencendo no período informado."));
            // Lets the notice appear before the export starts; signals of the first mail may also
            // arrive here.
            atenderEventos();
            std::unique_ptr<saida::c_relatorios> exportador = saida::NovoExportadorComBarra();
            exportador->Exportar_listaparaHTML(tabela, m.lista);
        }
        if (!tabela.isEmpty())
            tabela.prepend("<meta charset=\"utf-8\">\r\n");
        smtp->assunto = QString::fromLatin1(m.assunto);
        // The account writes to itself: the same address is sender and recipient.
        smtp->remetente = endereco;
        smtp->servidor = servidor;
        smtp->destinatario = endereco;
        smtp->corpoHtml = cartaAlerta(m.pagar, hoje, site);
        smtp->anexos = { Anexo { QString::fromLatin1(m.arquivo), tabela } };
        smtp->enviar();
        smtp->anexos.clear();
        smtp->corpoHtml.clear();
    }
    *pronto = true;
    // If every mail ended before the flag was set, no further signal will come to trigger the
    // deletion, so it is done here.
    if (smtp->pendentes() == 0) {
        delete smtp;
        return nullptr;
    }
    // The sender still deletes itself after the last mail, so the caller must not delete it or
    // rely on the pointer beyond that.
    return smtp;
}

} // namespace correio
