#pragma once
// The installment dialog: one payable or receivable as a series of entries with stepped due dates.
#include "entry/baseentrada.h"

class QRadioButton;

namespace lancamento {

class frmmultiplos : public BaseEntrada
{
    Q_OBJECT
public:
    explicit frmmultiplos(QWidget *parent = nullptr);

    QLineEdit *txtnparcelas;
    QLineEdit *txtdiasparcelas;
    QRadioButton *optdia;
    QRadioButton *optperiodo;

    void definirTipo(nucleo::TipoConta tipo);

    void cmdinserir_Click();
    void optdia_Click();
    void optperiodo_Click();

    // The due date of installment i (1-based): one calendar month per installment counted from the
    // start (31/01 → 28/02, 31/03, 30/04), or i times the day step. Invalid past the year 9999.
    static QDate vencimentoParcela(const QDate &inicio, qint64 i, bool porMes, qint64 dias);

    // The count as typed: a whole number; nullopt for a fraction ("2,5", "2.5").
    // Text without a leading number reads as 0.
    static std::optional<qint64> lerQuantidade(const QString &texto);
    // The leading number of the text ("30 dias" → 30, "" → 0), a point or comma before decimals.
    static double lerNumeroInicial(const QString &texto);
};

} // namespace lancamento
