#pragma once

// A fresh enterprise database per test with a small plant of company 12:
// its parameters, the configuration, destinations, species and age bands,
// and helpers that add lots, records and readers. The module's data module
// is connected to it, as the host's DBSyncXE does, and the station form is
// opened on it with abreEstacao().

#include "db/EmbeddedBackend.h"
#include "db/Statement.h"
#include "enterprise/Database.h"
#include "enterprise/Schema.h"
#include "forms/FormsTestSupport.h"
#include "forms/MessageBox.h"
#include "session/widgets/ComLed.h"
#include "session/U_Global_Library.h"
#include "forms/Consulta.h"
#include "forms/InputBox.h"
#include "station/StationStyle.h"
#include "station/U_PontoControlePesquisaLote.h"
#include "station/U_PontoControleRastreabilidade1.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace pcr1::test
{

using namespace Qt::Literals::StringLiterals;

// While it lives, answers the next lot dialog that opens: Enter on the
// row given (chooses it), or Esc.
class RespostaPesquisaLote
{
public:
    static constexpr int Cancela = -1;

    explicit RespostaPesquisaLote(int linha) : m_linha(linha)
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { responde(); });
        m_poll.start(0);
    }

    bool respondeu() const { return m_respondeu; }
    // The dialog's rows as it showed them: column titles, and the text of
    // each cell.
    QStringList titulos;
    QList<QStringList> linhas;

private:
    void responde()
    {
        if (m_respondeu)
            return;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *dialogo = qobject_cast<TF_PontoControlePesquisaLote *>(w);
            if (!dialogo || !dialogo->isVisible())
                continue;
            m_respondeu = true;
            QAbstractItemModel *model = dialogo->gridLotes->model();
            for (int c = 0; c < model->columnCount(); ++c)
                titulos << model->headerData(c, Qt::Horizontal).toString();
            for (int r = 0; r < model->rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < model->columnCount(); ++c)
                    cells << model->index(r, c).data().toString();
                linhas << cells;
            }
            if (m_linha == Cancela) {
                QTest::keyClick(dialogo->gridLotes, Qt::Key_Escape);
            } else {
                dialogo->gridLotes->setCurrentIndex(model->index(m_linha, 0));
                QTest::keyClick(dialogo->gridLotes, Qt::Key_Return);
            }
        }
    }

    int m_linha;
    bool m_respondeu = false;
    QTimer m_poll;
};

class StationFixture : public ::testing::Test
{
protected:
    static constexpr int kEmpresa = 12;
    static inline const QDate kHoje{2026, 12, 15};
    static inline const QDateTime kRelogio{kHoje, QTime(10, 30, 15)};

    void SetUp() override
    {
        qputenv("ClientName", "ABATE01");
        ASSERT_TRUE(m_dir.isValid());
        // A table of cases starts each case afresh with TearDown and SetUp.
        m_path = m_dir.filePath(u"zanto%1.db"_s.arg(++m_bases));
        zanto::engine::Database::create(m_path);
        zanto::engine::Database::addUser(m_path, u"ESTACAO"_s, u"senha"_s);
        zanto::engine::Database::addRole(m_path, u"ZANTO_USER"_s, u"senha-papel"_s);
        zanto::engine::createEnterpriseSchema(*zanto::engine::Database::openAsOwner(m_path));

        auto library = std::make_unique<TGlobal_Library>();
        library->setConfigSource([] {
            ModuleConfig config;
            config.rolePassword = u"senha-papel"_s;
            return config;
        });
        setGlobalLibrary(std::move(library));
        conectar();
        plantaBase();
    }

    void TearDown() override
    {
        m_estacao.reset();
        setGlobalLibrary(nullptr);
        MessageBox::setNextAnswer(QMessageBox::NoButton);
        MessageBox::takeAnswered();
        qunsetenv("ClientName");
    }

    zanto::db::Connection &conexao() { return globalLibrary().DBXConnection; }

    // As DBSyncXE connects: company 12 on the connection, the fixed clock.
    void conectar()
    {
        zanto::db::Connection &c = conexao();
        c.setDatabase(m_path);
        c.setUserName(u"ESTACAO"_s);
        c.setPassword(u"senha"_s);
        c.setParam(u"DEFAULT COMPANY"_s, QString::number(kEmpresa));
        c.open();
        auto *embedded = dynamic_cast<zanto::db::EmbeddedConnection *>(c.backendConnection());
        ASSERT_NE(embedded, nullptr);
        embedded->database().setClock([] { return kRelogio; });
    }

    void sql(const QString &text, const QVariantMap &binds = {})
    {
        zanto::db::Statement s(conexao(), text);
        for (auto it = binds.cbegin(); it != binds.cend(); ++it) {
            const QVariant &v = it.value();
            if (v.typeId() == QMetaType::QDateTime)
                s.bindDateTime(it.key(), v.toDateTime());
            else if (v.typeId() == QMetaType::QString)
                s.bindText(it.key(), v.toString());
            else if (v.isNull())
                s.bindNull(it.key());
            else
                s.bindInteger(it.key(), v.toLongLong());
        }
        s.execute();
    }

    QVariant valor(const QString &text)
    {
        zanto::db::Statement s(conexao(), text);
        s.open();
        return s.field(0);
    }

    static QDateTime dia(const QDate &date = kHoje) { return QDateTime(date, QTime(0, 0)); }

    void plantaBase()
    {
        sql(u"INSERT INTO ZANTO.CONFIG_ZANTO (ID_CONFIG, BUSCAR_SEQ_RASTREABILIDADE, TIPO_SEQUENCIA_ABATE, "
            u"CODIGO_PAIS_EMPRESA) VALUES (1, 'S', 'E', 1058)"_s);
        sql(u"INSERT INTO ZANTO_PEC.PARAMETROS (CODIGO_EMPRESA, UTILIZA_SEQ_ESCALA_ABATE, "
            u"PONTO_LEITURA_CRACHA_RASTREAB, METODO_IDENTIFICA_ANIMAL_ABATE, MODO_DESCLASSIFICACAO_RASTREAB, "
            u"INFORMA_GENERO_PRIMEIRO_PONTO, INFORMAR_VEICULO_PONTO1, EXIBIR_QUADRO_PONTO1, "
            u"NAO_ALTERA_CLASSIF_PONTO_ANT, IMPRIMIR_ETIQUETA_COURO_P1, ABATE_GENERO_NAO_NEGOCIADO) "
            u"VALUES (12, 0, 1, 'C', 2, 1, 1, 1, 1, 1, 1)"_s);
        sql(u"INSERT INTO ZANTO_PEC.IDADE (ID_IDADE, CODIGO_IDADE, DESCRICAO, MESES_INICIO, MESES_FIM) "
            u"VALUES (1, 1, '0 a 12 meses', 0, 12)"_s);
        sql(u"INSERT INTO ZANTO_PEC.IDADE (ID_IDADE, CODIGO_IDADE, DESCRICAO, MESES_INICIO, MESES_FIM) "
            u"VALUES (2, 2, '13 a 24 meses', 13, 24)"_s);
        sql(u"INSERT INTO ZANTO_PEC.GENERO (ID_GENERO, DESCRICAO) VALUES (1, 'Bovinos')"_s);
        sql(u"INSERT INTO ZANTO_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, SEXO, ATIVO, ID_GENERO) "
            u"VALUES (1, 'Boi', 'M', 1, 1)"_s);
        sql(u"INSERT INTO ZANTO_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, SEXO, ATIVO, ID_GENERO) "
            u"VALUES (2, 'Vaca', 'F', 1, 1)"_s);
        sql(u"INSERT INTO ZANTO_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO, TIPO_DESTINO) "
            u"VALUES (3, 'MI', 'Mercado interno', 'P')"_s);
        sql(u"INSERT INTO ZANTO_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO, TIPO_DESTINO, "
            u"EXIGENCIA_CRONOLOGIA, MES_MAXIMO_CRONOLOGIA, MOTIVO_DESCLASS_CRONOLOGIA, "
            u"ID_DESTINO_REBAIXAMENTO) "
            u"VALUES (1, 'UE', 'União Europeia', 'P', 1, 30, 'CRONO', 3)"_s);
        sql(u"INSERT INTO ZANTO_PEC.MOTIVO_DESCLASSIFICACAO (ID_MOTIVO_DESCLASSIFICACAO, SIGLA, DESCRICAO, "
            u"ATIVO, "
            u"VISIB_CALHA) VALUES (1, 'S#D.I.A.', 'Sexo difere do D.I.A.', 1, 1)"_s);
        sql(u"INSERT INTO ZANTO_PEC.DESTINO_ABATE_MOTIVO (ID_DESTINO_ABATE, MOTIVO_DESCLASSIFICACAO, "
            u"DESCLASSIFICA) VALUES (1, 'S#D.I.A.', 1)"_s);
        sql(u"INSERT INTO ZANTO_PEC.DESTINO_ABATE_SIGLA (ID_DESTINO_ABATE, SIGLA, IDENTIFICACAO_SIGLA) "
            u"VALUES (1, 'NR', '999990')"_s);
        sql(u"INSERT INTO ZANTO_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (1, 'João Pecuarista')"_s);
    }

    // A lot of the day: its purchase order, one reception with the males
    // and the females, and one pen per sex. Keys derive from the lot's.
    void lote(int id, int posicao, int machos, int femeas, int empresa = kEmpresa, const QDate &data = kHoje,
              int destino = 1, int couro = 0)
    {
        const QVariantMap k{{u"L"_s, id},        {u"O"_s, id + 1000},  {u"R"_s, id + 2000},
                            {u"E"_s, empresa},   {u"D"_s, dia(data)},  {u"P"_s, posicao},
                            {u"N"_s, id + 4700}, {u"DEST"_s, destino}, {u"COURO"_s, couro}};
        sql(u"INSERT INTO ZANTO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, DATA_ABATE, "
            u"ID_ENTIDADE_PROPRIETARIO, IMPRIMIR_ETIQUETA_COURO) VALUES (:O, :E, :D, 1, :COURO)"_s,
            k);
        sql(u"INSERT INTO ZANTO_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO, "
            u"CODIGO_EMPRESA) "
            u"VALUES (:R, :O, :E)"_s,
            k);
        sql(u"INSERT INTO ZANTO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, DATA, SEQUENCIA, "
            u"NUMERO_LOTE, "
            u"RASTREADO, ID_DESTINO_ABATE) VALUES (:L, :O, :D, :P, :N, 1, :DEST)"_s,
            k);
        const struct {
            int especie;
            int quantidade;
        } itens[] = {{1, machos}, {2, femeas}};
        for (const auto &item : itens) {
            if (item.quantidade == 0)
                continue;
            const int chave = id * 10 + item.especie;
            const QVariantMap i{{u"I"_s, chave},           {u"R"_s, id + 2000}, {u"S"_s, item.especie},
                                {u"Q"_s, item.quantidade}, {u"L"_s, id},        {u"C"_s, chave + 5000}};
            sql(u"INSERT INTO ZANTO_PEC.ITEM_RECEBIMENTO_GADO (ID_ITEM_RECEBIMENTO_GADO, "
                u"ID_RECEBIMENTO_GADO, "
                u"ID_ESPECIE_GADO, QUANTIDADE) VALUES (:I, :R, :S, :Q)"_s,
                i);
            sql(u"INSERT INTO ZANTO_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE_CURRAL, ID_LOTE_ABATE, "
                u"ID_ITEM_RECEBIMENTO_GADO, CURRAL, QUANTIDADE) VALUES (:C, :L, :I, 'C-' || :S, :Q)"_s,
                i);
        }
    }

    // Slaughter records of the lot with the sequences first to last.
    void registros(int lote, int primeira, int ultima, int empresa = kEmpresa, const QDate &data = kHoje)
    {
        for (int seq = primeira; seq <= ultima; ++seq)
            sql(u"INSERT INTO ZANTO_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, DATA_ABATE, CODIGO_EMPRESA, "
                u"NUMERO_BRINCO, ID_LOTE_ABATE, SEQUENCIA_ABATE, ID_IDADE, SEXO) "
                u"VALUES (ZANTO_PEC.SQ_REGISTRO_ABATE.NEXTVAL, :D, :E, :B, :L, :S, 2, 'M')"_s,
                {{u"D"_s, dia(data)},
                 {u"E"_s, empresa},
                 {u"B"_s, u"1053500%1"_s.arg(seq, 8, 10, QLatin1Char('0'))},
                 {u"L"_s, lote},
                 {u"S"_s, seq}});
    }

    void parametro(const QString &coluna, const QVariant &v)
    {
        sql(u"UPDATE ZANTO_PEC.PARAMETROS SET %1 = :V WHERE CODIGO_EMPRESA = 12"_s.arg(coluna),
            {{u"V"_s, v}});
    }

    void configuracao(const QString &coluna, const QVariant &v)
    {
        sql(u"UPDATE ZANTO.CONFIG_ZANTO SET %1 = :V"_s.arg(coluna), {{u"V"_s, v}});
    }

    // The workstation's device row.
    void leitores(int ativaLeitor2)
    {
        sql(u"INSERT INTO ZANTO_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, TIPO_LEITOR, ATIVA_LEITOR_2, "
            u"TERMINAL_SEM_PORTA_SERIAL) VALUES (12, 'ABATE01', 'S', :A, 1)"_s,
            {{u"A"_s, ativaLeitor2}});
    }

    TF_PontoControleRastreabilidade1 &abreEstacao()
    {
        m_estacao = std::make_unique<TF_PontoControleRastreabilidade1>(conexao());
        EXPECT_TRUE(showActive(*m_estacao));
        return *m_estacao;
    }

    TF_PontoControleRastreabilidade1 &estacao() { return *m_estacao; }

    // A key as the operator presses it: to the field that has the focus.
    void tecla(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *focus = QApplication::focusWidget();
        QWidget *alvo = focus && focus->window() == m_estacao.get() ? focus : m_estacao.get();
        QTest::keyClick(alvo, Qt::Key(key), modifiers);
    }

    // F3 and the lot dialog's answer (a row, or RespostaPesquisaLote::Cancela).
    void escolheLote(int linha)
    {
        RespostaPesquisaLote resposta(linha);
        tecla(Qt::Key_F3);
        EXPECT_TRUE(resposta.respondeu());
    }

    QString textoLote() const
    {
        return m_estacao->lblDescricaoLote->text() + u" | "_s + m_estacao->lblDescricaoQtd->text() +
               u" | "_s + m_estacao->lblDescricaoDestino->text();
    }

    QTemporaryDir m_dir;
    QString m_path;
    int m_bases = 0;
    std::unique_ptr<TF_PontoControleRastreabilidade1> m_estacao;
};

} // namespace pcr1::test
