#pragma once
// The one way tests put rows into the data file: payables, receivables, movements and registry
// rows with readable defaults, each field overridable. Every value goes in as a bound parameter;
// dates are written "yyyy/mm/dd" and amounts as numbers, as the program writes them.
//
//   teste::Dados(banco).pagar().valor("1.234,56").vencimento(QDate(2026, 12, 14)).gravar();
//   teste::Dados(banco).fornecedor("Bruno").formaPagamento("Pix").empresa("Filial");
//
//   teste::Dados(banco).cliente(teste::FichaContato { .nome = "Bruno", .tipo = "j" });
//
// A field given as a QVariant is stored as it is (an old text date, a text amount, NULL): the way
// to build the odd rows that old files hold.
#include "core/tipoconta.h"
#include "platform/db.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace teste {

class Dados;

// The fields of one payable or receivable as stored, with readable defaults.
struct Conta
{
    QVariant estatus = QStringLiteral("Pendente");
    QVariant empresa = QStringLiteral("Matriz");
    QVariant pagamento = QStringLiteral("Dinheiro");
    QVariant contraparte = QStringLiteral("Papelaria Central");
    QVariant data = QStringLiteral("2026/12/01");
    QVariant descricao = QStringLiteral("Escritório");
    QVariant subcentro = QStringLiteral("Material");
    QVariant documento = QStringLiteral("NF 1");
    QVariant informacoes = QStringLiteral("");
    QVariant valor = 10.0;
    QVariant vencimento = QStringLiteral("2026/12/20");
    QVariant moeda = QStringLiteral("R$");
};

// One payable or receivable; nothing is written until gravar().
class Lancamento
{
public:
    // Every field at once.
    Lancamento &campos(const Conta &c)
    {
        m = c;
        return *this;
    }
    // Text fields; a QVariant is stored as it is (QVariant() for NULL).
    Lancamento &estatus(const QVariant &v) { return bruto(m.estatus, v); }
    Lancamento &empresa(const QVariant &v) { return bruto(m.empresa, v); }
    Lancamento &pagamento(const QVariant &v) { return bruto(m.pagamento, v); }
    // The supplier of a payable, the customer of a receivable.
    Lancamento &contraparte(const QVariant &v) { return bruto(m.contraparte, v); }
    Lancamento &descricao(const QVariant &v) { return bruto(m.descricao, v); }
    Lancamento &subcentro(const QVariant &v) { return bruto(m.subcentro, v); }
    Lancamento &documento(const QVariant &v) { return bruto(m.documento, v); }
    Lancamento &informacoes(const QVariant &v) { return bruto(m.informacoes, v); }
    Lancamento &moeda(const QVariant &v) { return bruto(m.moeda, v); }
    Lancamento &estatus(const char *v) { return estatus(QString::fromUtf8(v)); }
    Lancamento &empresa(const char *v) { return empresa(QString::fromUtf8(v)); }
    Lancamento &pagamento(const char *v) { return pagamento(QString::fromUtf8(v)); }
    Lancamento &contraparte(const char *v) { return contraparte(QString::fromUtf8(v)); }
    Lancamento &descricao(const char *v) { return descricao(QString::fromUtf8(v)); }
    Lancamento &subcentro(const char *v) { return subcentro(QString::fromUtf8(v)); }
    Lancamento &documento(const char *v) { return documento(QString::fromUtf8(v)); }
    Lancamento &informacoes(const char *v) { return informacoes(QString::fromUtf8(v)); }
    Lancamento &moeda(const char *v) { return moeda(QString::fromUtf8(v)); }

    // Dates: a QDate is written "yyyy/mm/dd"; a text or QVariant is stored as it is (old formats).
    Lancamento &data(QDate d) { return bruto(m.data, d.toString(QStringLiteral("yyyy/MM/dd"))); }
    Lancamento &vencimento(QDate d) { return bruto(m.vencimento, d.toString(QStringLiteral("yyyy/MM/dd"))); }
    Lancamento &data(const QVariant &v) { return bruto(m.data, v); }
    Lancamento &vencimento(const QVariant &v) { return bruto(m.vencimento, v); }
    Lancamento &data(const char *v) { return data(QVariant(QString::fromUtf8(v))); }
    Lancamento &vencimento(const char *v) { return vencimento(QVariant(QString::fromUtf8(v))); }

    // "1.234,56" as a dialog shows it: stored as the number 1234.56 (unreadable text fails the
    // test); a double as that number; a QVariant as it is (an old text amount, NULL).
    Lancamento &valor(const QString &texto);
    Lancamento &valor(const char *texto) { return valor(QString::fromUtf8(texto)); }
    Lancamento &valor(double v) { return bruto(m.valor, v); }
    Lancamento &valor(const QVariant &v) { return bruto(m.valor, v); }

    // Writes the row; returns its código.
    qint64 gravar();

private:
    friend class Dados;
    Lancamento(plataforma::qdb::Banco &banco, nucleo::TipoConta tipo)
        : m_banco(banco)
        , m_tipo(tipo)
    {
    }
    Lancamento &bruto(QVariant &campo, const QVariant &v)
    {
        campo = v;
        return *this;
    }

    plataforma::qdb::Banco &m_banco;
    nucleo::TipoConta m_tipo;
    Conta m;
};

// One bank movement; nothing is written until gravar().
class Movimento
{
public:
    Movimento &estatus(const QVariant &v) { return bruto(m_estatus, v); }
    Movimento &origem(const QVariant &v) { return bruto(m_origem, v); }
    Movimento &destino(const QVariant &v) { return bruto(m_destino, v); }
    Movimento &tipo(const QVariant &v) { return bruto(m_tipo, v); }
    Movimento &info(const QVariant &v) { return bruto(m_info, v); }
    Movimento &estatus(const char *v) { return estatus(QString::fromUtf8(v)); }
    Movimento &origem(const char *v) { return origem(QString::fromUtf8(v)); }
    Movimento &destino(const char *v) { return destino(QString::fromUtf8(v)); }
    Movimento &tipo(const char *v) { return tipo(QString::fromUtf8(v)); }
    Movimento &info(const char *v) { return info(QString::fromUtf8(v)); }
    Movimento &data(QDate d) { return bruto(m_data, d.toString(QStringLiteral("yyyy/MM/dd"))); }
    Movimento &data(const QVariant &v) { return bruto(m_data, v); }
    Movimento &data(const char *v) { return data(QVariant(QString::fromUtf8(v))); }
    Movimento &valor(const QString &texto);
    Movimento &valor(const char *texto) { return valor(QString::fromUtf8(texto)); }
    Movimento &valor(double v) { return bruto(m_valor, v); }
    Movimento &valor(const QVariant &v) { return bruto(m_valor, v); }

    // Writes the row; returns its id.
    qint64 gravar();

private:
    friend class Dados;
    explicit Movimento(plataforma::qdb::Banco &banco)
        : m_banco(banco)
    {
    }
    Movimento &bruto(QVariant &campo, const QVariant &v)
    {
        campo = v;
        return *this;
    }

    plataforma::qdb::Banco &m_banco;
    QVariant m_estatus = QStringLiteral("Pendente");
    QVariant m_origem = QStringLiteral("Banco A");
    QVariant m_destino = QStringLiteral("Banco B");
    QVariant m_data = QStringLiteral("2026/12/01");
    QVariant m_tipo = QStringLiteral("Transferência");
    QVariant m_info = QStringLiteral("info");
    QVariant m_valor = 10.0;
};

// One stored customer or supplier, every column as text, with readable defaults ("tel" holds the
// CEP and "tel2" the phone, as the file stores them).
struct FichaContato
{
    QString nome = QStringLiteral("Ana Souza");
    QString cpf = QStringLiteral("123.456.789-09");
    QString nascimento = QStringLiteral("1980/07/25");
    QString pais = QStringLiteral("Brasil");
    QString estado = QStringLiteral("SP");
    QString cidade = QStringLiteral("Campinas");
    QString bairro = QStringLiteral("Centro");
    QString endereco = QStringLiteral("Rua A, 10");
    QString tel = QStringLiteral("13010-000");
    QString tel2 = QStringLiteral("(19) 3333-4444");
    QString cel = QStringLiteral("(19) 99999-0000");
    QString site = QStringLiteral("www.ana.com.br");
    QString email = QStringLiteral("ana@ana.com.br");
    QString insc = QStringLiteral("ISENTO");
    QString local = QStringLiteral("");
    QString adicionais = QStringLiteral("");
    QString tipo = QStringLiteral("f");

    // The columns in the order of the contact dialog.
    QStringList campos() const
    {
        return { nome, cpf, nascimento, pais, estado, cidade, bairro, endereco, tel, tel2, cel, site, email, insc,
            local, adicionais, tipo };
    }
};

class Dados
{
public:
    explicit Dados(plataforma::qdb::Banco &banco)
        : m_banco(banco)
    {
    }
    // On the program's shared connection (which must be open).
    Dados();

    Lancamento pagar() { return Lancamento(m_banco, nucleo::TipoConta::Pagar); }
    Lancamento receber() { return Lancamento(m_banco, nucleo::TipoConta::Receber); }
    Lancamento conta(nucleo::TipoConta tipo) { return Lancamento(m_banco, tipo); }
    Movimento movimento() { return Movimento(m_banco); }

    // Registry rows, written at once.
    Dados &formaPagamento(const QString &nome);
    Dados &empresa(const QString &nome);
    Dados &fornecedor(const QString &nome);
    Dados &cliente(const QString &nome);
    // A customer or supplier with every field; returns its código.
    qint64 cliente(const FichaContato &ficha);
    qint64 fornecedor(const FichaContato &ficha);
    // The supplier (payables) or customer (receivables) registry.
    Dados &contraparte(nucleo::TipoConta tipo, const QString &nome);
    // A cost (payables) or profit (receivables) centre, and a sub-centre under it.
    Dados &centro(nucleo::TipoConta tipo, const QString &nome);
    Dados &subcentro(nucleo::TipoConta tipo, const QString &centro, const QString &subcentro);

    // One appointment, each field stored as given (the date as "yyyy/mm/dd", or an old form);
    // returns its id.
    qint64 compromisso(const QString &data, const QString &hora, const QString &titulo, const QString &local = {},
        const QString &descricao = {});

    // `quantas` rows of `tabela` written by one statement, numbered i = 1, 2, …: `valores` gives the
    // columns `colunas` of row i as SQL of i. With room for the indexes' pages meanwhile (else
    // written and read back many times); then the connections of the reads in parts opened, as they
    // are a moment after the login.
    Dados &numeradas(const QString &tabela, const QString &colunas, int quantas, const QString &valores);

    plataforma::qdb::Banco &banco() const { return m_banco; }

private:
    plataforma::qdb::Banco &m_banco;
};

} // namespace teste
