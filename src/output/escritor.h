#pragma once
// Appends to one byte buffer without a string per piece: the exports build whole files here.
#include "output/camada.h"

#include <QByteArray>
#include <QByteArrayView>
#include <algorithm>
#include <cstring>

namespace saida {

class Escritor {
public:
    explicit Escritor(QByteArray &destino) : m_b(destino), m_usado(destino.size()) {}
    ~Escritor() { m_b.resize(m_usado); }
    Escritor(const Escritor &) = delete;
    Escritor &operator=(const Escritor &) = delete;

    Escritor &operator<<(QByteArrayView v)
    {
        char *p = espaco(v.size());
        if (!v.isEmpty())
            std::memcpy(p, v.data(), size_t(v.size()));
        m_usado += v.size();
        return *this;
    }
    void repetir(char c, qsizetype n)
    {
        if (n <= 0)
            return;
        std::memset(espaco(n), c, size_t(n));
        m_usado += n;
    }
    void linha() { *this << QByteArrayView("\r\n", 2); }
    // The text with & < > " ' written as entities.
    void html(QByteArrayView v)
    {
        char *p = espaco(v.size() * 6);
        for (char c : v) {
            switch (c) {
            case '&': std::memcpy(p, "&amp;", 5); p += 5; break;
            case '<': std::memcpy(p, "&lt;", 4); p += 4; break;
            case '>': std::memcpy(p, "&gt;", 4); p += 4; break;
            case '"': std::memcpy(p, "&quot;", 6); p += 6; break;
            case '\'': std::memcpy(p, "&#39;", 5); p += 5; break;
            default: *p++ = c;
            }
        }
        m_usado = p - m_b.constData();
    }

private:
    // Room for n more bytes at the end; the buffer doubles so appends stay linear.
    char *espaco(qsizetype n)
    {
        if (m_usado + n > m_b.size())
            m_b.resize(std::max(m_b.size() * 2, m_usado + n + 4096));
        return m_b.data() + m_usado;
    }

    QByteArray &m_b;
    qsizetype m_usado;
};

} // namespace saida
