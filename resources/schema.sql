-- The whole schema of a new data file. Dates are text "yyyy/mm/dd"; valor is a number.
CREATE TABLE pagar (
  código INTEGER PRIMARY KEY AUTOINCREMENT,
  estatus TEXT, empresa TEXT, pagamento TEXT, fornecedor TEXT, data TEXT, descricao TEXT,
  subcentro TEXT, documento TEXT, informacoes TEXT, valor NUMERIC, vencimento TEXT, moeda TEXT);
CREATE TABLE receber (
  código INTEGER PRIMARY KEY AUTOINCREMENT,
  estatus TEXT, empresa TEXT, pagamento TEXT, cliente TEXT, data TEXT, descricao TEXT,
  subcentro TEXT, documento TEXT, informacoes TEXT, valor NUMERIC, vencimento TEXT, moeda TEXT);
CREATE TABLE movimento (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  estatus TEXT, origem TEXT, destino TEXT, data TEXT, tipo TEXT, info TEXT, valor NUMERIC);
CREATE TABLE fpagamento (pagamento TEXT NOT NULL UNIQUE COLLATE NOCASE);
CREATE TABLE pcontapagar (descricao TEXT NOT NULL UNIQUE COLLATE NOCASE);
CREATE TABLE pcontareceber (descricao TEXT NOT NULL UNIQUE COLLATE NOCASE);
CREATE TABLE subcentro_pagar (id INTEGER PRIMARY KEY AUTOINCREMENT, centro TEXT, subcentro TEXT);
CREATE TABLE subcentro_receber (id INTEGER PRIMARY KEY AUTOINCREMENT, centro TEXT, subcentro TEXT);
CREATE TABLE empresa (descricao TEXT NOT NULL UNIQUE COLLATE NOCASE);
CREATE TABLE cliente (
  código INTEGER PRIMARY KEY AUTOINCREMENT,
  nome TEXT, cpf TEXT, nascimento TEXT, pais TEXT, estado TEXT, cidade TEXT, bairro TEXT,
  endereco TEXT, tel TEXT, tel2 TEXT, cel TEXT, site TEXT, email TEXT, insc TEXT, local TEXT,
  adicionais TEXT, tipo TEXT);
CREATE TABLE fornecedor (
  código INTEGER PRIMARY KEY AUTOINCREMENT,
  nome TEXT, cpf TEXT, nascimento TEXT, pais TEXT, estado TEXT, cidade TEXT, bairro TEXT,
  endereco TEXT, tel TEXT, tel2 TEXT, cel TEXT, site TEXT, email TEXT, insc TEXT, local TEXT,
  adicionais TEXT, tipo TEXT);
-- Appointments get a key of their own so one can be edited or removed without touching another
-- of the same title; the program never shows it.
CREATE TABLE compromisso (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  data TEXT, hora TEXT, Titulo TEXT, local TEXT, descricao TEXT);
CREATE TABLE login (
  codigo INTEGER PRIMARY KEY AUTOINCREMENT,
  nome TEXT NOT NULL UNIQUE COLLATE NOCASE, senha TEXT);
CREATE TABLE login_inicia (exigirlogin TEXT);
CREATE TABLE CamposEtiqueta (
  "Index" INTEGER, Campo TEXT, "Top" INTEGER, "Left" INTEGER, Width INTEGER, Formato TEXT);
CREATE INDEX pagar_vencimento ON pagar(vencimento);
CREATE INDEX receber_vencimento ON receber(vencimento);
CREATE INDEX movimento_data ON movimento(data);
INSERT INTO login_inicia (exigirlogin) VALUES ('0');
