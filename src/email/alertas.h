#pragma once
// The due-date alert mails: at start, when switched on, the entries of the alert window's two
// lists go to the alert account's own address, one mail per ledger, each list as an HTML table in
// an attachment. Nothing is shown to the user about their outcome.
#include <QString>

namespace plataforma {
class ListaRelatorio;
}

namespace correio {

class EnviadorSmtp;

inline constexpr auto AssuntoAlertaPagar = "Alertas de vencimentos de despesas";
inline constexpr auto AssuntoAlertaReceber = "Alertas de vencimentos de receitas";

// The body of an alert mail: the opening sentence and the foot.
QString cartaAlerta(bool pagar, const QDate &hoje, const QString &site);

// Sends the alert mails the settings ask for, from the lists as they stand. Returns the sender
// that carries them (it deletes itself once its sends ended), or nullptr when none goes.
EnviadorSmtp *enviaralerta(const plataforma::ListaRelatorio &pagar, const plataforma::ListaRelatorio &receber);

} // namespace correio
