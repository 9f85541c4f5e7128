#pragma once
// The writer of every export: texts go to UTF-8 straight into one small buffer that is handed to
// the file (or to a byte array) each time it fills, so a large export neither makes a string
// per piece nor holds the whole file in memory. A file's full buffers are written by a task beside
// this thread while the next one fills.

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QStringView>
#include <memory>

class QFileDevice;

namespace saida {

class Escritor
{
public:
    explicit Escritor(QIODevice &destino);
    explicit Escritor(QByteArray &destino);
    ~Escritor();
    Escritor(const Escritor &) = delete;
    Escritor &operator=(const Escritor &) = delete;

    // False once the device refused a write (every write handed over so far ended).
    bool ok() const;
    // The system's code (errno) of the refused write, 0 when it gave none.
    int erroSistema() const;
    // Hands what is buffered to the destination, and waits until every write has ended.
    void descarregar();

    Escritor &operator<<(QByteArrayView v);
    Escritor &operator<<(const char *s) { return *this << QByteArrayView(s); }
    Escritor &operator<<(const QByteArray &b) { return *this << QByteArrayView(b); }
    void repetir(char c, qsizetype n);
    // Room for n bytes written in place; fechar(fim) takes what was written up to fim.
    char *abrir(qsizetype n) { return espaco(n); }
    void fechar(char *fim) { m_usado = fim - m_buffer.get(); }
    void linha() { *this << QByteArrayView("\r\n", 2); }
    // The text in UTF-8, at most maxCaracteres characters of it (all when negative); control
    // characters become blanks so a cell never breaks its line.
    void texto(QStringView s, qsizetype maxCaracteres = -1);
    // The text in UTF-8 at destino as texto writes it (room for 3 bytes per UTF-16 unit); returns
    // the end of what was written.
    static char *utf8(char *destino, QStringView s, qsizetype maxCaracteres = -1);
    // Where the text's characters (as texto counts them) end after at most maxCaracteres of them,
    // in UTF-8 written by texto.
    static qsizetype corte(QByteArrayView utf8, qsizetype maxCaracteres);
    // The UTF-8 text at destino with & < > " ' written as entities (room for 6 bytes per byte);
    // returns the end of what was written.
    static char *escapar(char *destino, QByteArrayView utf8);
    // The text in UTF-8 with & < > " ' written as entities.
    void html(QStringView s);
    void html(QByteArrayView utf8);

private:
    char *espaco(qsizetype n);
    // A full buffer handed to a file, written by another thread while the next one fills: a large
    // export converts and writes at once.
    void entregar();

    struct Gravador;

    QIODevice *m_dispositivo = nullptr;
    QFileDevice *m_arquivo = nullptr; // the device, when it is a file
    QByteArray *m_bytes = nullptr;
    std::unique_ptr<char[]> m_buffer;
    qsizetype m_capacidade = 0;
    qsizetype m_usado = 0;
    mutable bool m_falhou = false; // taken from the writing thread once its writes end
    mutable int m_erroSistema = 0;
    std::unique_ptr<Gravador> m_gravador; // once a file's first buffer is full
    bool m_semFio = false; // no thread to be had for it: the buffers are written here
};

} // namespace saida
