#pragma once
// The e-mail settings of section "Configurações": the account of the report and statistics mails,
// the choices of the e-mail window's pages, and the alert account. The SMTP password is not among
// them: it lives in the keyring (email/cofre.h).
#include "core/chaves.h"

#include <QString>

namespace correio {

// What the boxes show while nothing was ever saved; a send refuses them.
inline constexpr auto EnderecoExemplo = "seuemail@provedor.com.br";
inline constexpr auto ServidorExemplo = "smtp.provedor.com.br";
inline constexpr auto DominioExemplo = "provedor.com.br";

namespace chaves {
nucleo::ChaveConfig Nome(); // email-nome
nucleo::ChaveConfig Email(); // email-email
nucleo::ChaveConfig Servidor(); // email-servidor
nucleo::ChaveConfig Login(); // email-login
nucleo::ChaveConfig Pagar(); // email-pagar
nucleo::ChaveConfig Receber(); // email-receber
nucleo::ChaveConfig EntreDatas(); // email-entredatas
nucleo::ChaveConfig TipoRet(); // email-tiporet: "Todos", "Pendentes", "Concluidos"
nucleo::ChaveConfig Pagar2(); // email-pagar2
nucleo::ChaveConfig Receber2(); // email-receber2
nucleo::ChaveConfig EntreDatas2(); // email-entredatas2
// The alert account as its window shows it (placeholders while never saved).
nucleo::ChaveConfig ConfNome(); // Conf-nome
nucleo::ChaveConfig ConfEmail(); // Conf-email
nucleo::ChaveConfig ConfServidor(); // Conf-servidor
} // namespace chaves

// Why an account cannot send (an address or a server that is not valid, or still the example the
// window showed); empty when it can.
QString problemaDaConta(const QString &endereco, const QString &servidor);

} // namespace correio
