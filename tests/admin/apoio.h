#pragma once
// What the administration tests share: a data file, the program started as at run time (the login
// window opens the main window), its end recorded, and readers of files and stored settings.
#include "support/dados.h"
#include "support/fixture.h"
#include "support/gestos.h"

#include "admin/copias.h"
#include "admin/frmconfigsoft.h"
#include "admin/frmestsoftware.h"
#include "admin/frmgerenciarlogin.h"
#include "admin/frmloginsoft.h"
#include "app/frmlogin.h"
#include "app/frmprincipal.h"
#include "core/chaves.h"
#include "core/conexao.h"
#include "core/usuarios.h"
#include "platform/forms.h"
#include "platform/settings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>

namespace teste {

class Administracao : public Ambiente
{
protected:
    void SetUp() override
    {
        Ambiente::SetUp();
        criarBanco();
        // No due-date alert window at start unless a test asks for it.
        plataforma::cfg::gravar(
            QStringLiteral("configuracoes\\exibicao"), QStringLiteral("AlertasVencimento"), QStringLiteral("0"));
        terminou = 0;
        aplicacao::frmlogin::aoTerminar() = [this](int) { ++terminou; };
    }
    void TearDown() override
    {
        Ambiente::TearDown();
        aplicacao::frmlogin::aoTerminar() = [](int codigo) { QCoreApplication::exit(codigo); };
    }

    // The program started: the login window opens the main window (no login asked).
    aplicacao::frmprincipal *abrirPrograma()
    {
        aplicacao::frmlogin::abrir();
        return plataforma::forms::carregado<aplicacao::frmprincipal>();
    }
    static QAction *item(const char *nome)
    {
        auto *p = plataforma::forms::carregado<aplicacao::frmprincipal>();
        return p ? p->acao(QString::fromLatin1(nome)) : nullptr;
    }

    static QString ler(const QString &secao, const char *chave)
    {
        return plataforma::cfg::ler(secao, QString::fromLatin1(chave), QStringLiteral("<ausente>"));
    }
    static QString config(const char *chave) { return ler(plataforma::cfg::Configuracoes, chave); }

    // Every payable, receivable and movement as stored, in key order.
    static QStringList linhas()
    {
        QStringList r;
        for (const char *sql : { "SELECT * FROM pagar ORDER BY 1", "SELECT * FROM receber ORDER BY 1",
                 "SELECT * FROM movimento ORDER BY 1" }) {
            auto c = nucleo::BancoAberto().consulta(QString::fromLatin1(sql));
            while (c.proxima()) {
                QStringList campos;
                for (int i = 0; i < c.colunas(); ++i)
                    campos << c.valor(i).toString();
                r << campos.join(u'|');
            }
        }
        return r;
    }

    static QByteArray resumo(const QString &arquivo)
    {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    static int modo(const QString &caminho)
    {
        struct stat st
        {
        };
        if (::stat(QFile::encodeName(caminho).constData(), &st) != 0)
            return -1;
        return int(st.st_mode & 0777);
    }
    // The texts of the boxes shown so far.
    QStringList textos() const
    {
        QStringList r;
        for (const plataforma::dlg::Caixa &c : respondedor.caixas)
            r << c.texto;
        return r;
    }

    static QStringList janelasVisiveis()
    {
        QStringList r;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isWindow())
                r << w->objectName();
        r.sort();
        return r;
    }

    int terminou = 0;
};

} // namespace teste
