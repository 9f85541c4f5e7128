#pragma once
// The keys of the per-user settings store: one place for each key's section, name and the value it
// reads as while nothing is stored. Values are read at every use and written at once.

#include "platform/escrita.h"

#include <QString>

namespace nucleo {

struct ChaveConfig
{
    QString secao;
    QString nome;
    QString padrao;

    QString ler() const;
    plataforma::Escrita gravar(const QString &valor) const;
    // The value read as a whole number ("1" for a ticked switch); 0 when it does not start with one.
    qint64 numero() const;
};

namespace chaves {

// Sections in use; the two "exibicao" sections are distinct despite their likeness.
inline const QString SecaoExibicao = QStringLiteral("Configurações\\exibicao");
inline const QString SecaoExibicaoSemAcento = QStringLiteral("configuracoes\\exibicao");

// "SemRede": the local file; any other text: the full path of the database in use.
ChaveConfig RedeLocal();
ChaveConfig EmRede();
ChaveConfig Iniciar();
ChaveConfig BackupX();
// "0": the automatic backup when the main window loads; "1": when it closes.
ChaveConfig BackupID();
// Full path of the automatic backup; by default a file of the data folder's "backup" folder.
ChaveConfig LocalBackup();
ChaveConfig TipoImagem();
ChaveConfig Imagem();
ChaveConfig AlertasDias();
ChaveConfig AlertasVencimento();
ChaveConfig AlertasMail();
ChaveConfig AlertasPagar();
ChaveConfig AlertasReceber();

} // namespace chaves

// The default place of the automatic backup: "backup/dados.quillonbd" in the data folder.
QString LocalBackupPadrao();

} // namespace nucleo
