#pragma once
// A date box that can be empty: "dd/mm/yyyy" typed or picked from a calendar.
#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QLineEdit;
class QToolButton;

namespace plataforma {

// The days the program's dates can name, both included: a date box reads "dd/mm/aaaa" with four
// digits of year (year 0 is none), and its calendars offer the same years.
QDate primeiraDataAceita(); // 01/01/0001
QDate ultimaDataAceita(); // 31/12/9999

class CaixaData : public QWidget
{
    Q_OBJECT
public:
    explicit CaixaData(QWidget *parent = nullptr);
    ~CaixaData() override;

    // "dd/mm/yyyy" or empty; eight digits typed without bars read as the date they make, as the box
    // shows them once the focus leaves.
    QString texto() const;
    void definirTexto(const QString &texto);
    QDate data() const; // invalid when empty, impossible or outside the dates accepted
    void definirData(const QDate &d); // an invalid date empties the box
    bool vazia() const;
    bool valida() const; // empty or a real date
    void limpar();
    QColor corFundo() const;
    void definirCorFundo(const QColor &c);
    QLineEdit *editor() const { return m_editor; }

Q_SIGNALS:
    void alterada();
    void focoRecebido();
    void focoPerdido();

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;
    void showEvent(QShowEvent *ev) override;
    void changeEvent(QEvent *ev) override;

private:
    void abrirCalendario();
    void normalizar();
    void nomearEditor();
    void ajustarLargura();
    QLineEdit *m_editor;
    QToolButton *m_botao;
    bool m_nomeEmprestado = false;
};

// A month calendar in Portuguese over the dates a date box accepts, named `nome`, read by screen
// readers as `acessivel`; a month shown from its header has a day chosen on it. The keyboard
// moves its day (arrows, Page Up and Down, Home, End); typing a date into it is off, since the
// widget's own editor misreads "dd/mm/yyyy" and would leave no day chosen.
QCalendarWidget *NovoCalendario(QWidget *pai, const QString &nome, const QString &acessivel);

} // namespace plataforma
