/*
 * Writes a demo plant's setup into the database from an Options value: configuration, label
 * layouts, companies, workstations, cattle catalogues, slaughter destinations, people and trucks,
 * an API service, lots with their documents, and slaughter records. Each helper in the anonymous
 * namespace turns one group of model structs into rows and passes them to insertRows or to a
 * TableWriter. PlantBuilder's public methods wrap their work in transaction, which joins a
 * transaction already open on m_db. As a result, write commits or rolls back everything as one
 * unit, while lot, records and workstation can also run alone. setParameter and setConfiguration
 * later change a single column through UPDATE.
 */
#include "enterprise/demo/SmallPlant.h"

#include "enterprise/Database.h"
#include "enterprise/EngineError.h"
#include "enterprise/demo/DemoModel.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace zanto::engine::demo::smallplant
{

namespace
{

QVariant flag(bool b)
{
    // Booleans are stored as the numbers 1 and 0.
    return b ? 1 : 0;
}

QVariant date(const QDate &d)
{
    // An invalid date becomes a null QVariant and so writes NULL; a valid one becomes midnight of
    // that day through day().
    return d.isValid() ? QVariant(day(d)) : QVariant();
}

// One row given column by column.
void insertColumns(Database &db, const QString &table, const QVariantMap &row)
{
    // QVariantMap keeps its keys sorted, and values() returns them in that same order, so the
    // column names and the single row of values line up.
    insertRows(db, table, row.keys(), {row.values()});
}

// A column name goes into the statement's text: only a plain name will do.
void checkColumn(const QString &column)
{
    // The name must start with a letter, followed by letters, digits or underscores. For example,
    // PESO_MINIMO passes, while "A B" or "X;DROP" throws.
    static const QRegularExpression name(u"^[A-Za-z][A-Za-z0-9_]*$"_s);
    if (!name.match(column).hasMatch())
        throw EngineError(u"small plant: \"%1\" is not a column name"_s.arg(column));
}

void writeCompanies(Database &db, const std::vector<Company> &companies)
{
    // One prepared statement serves every company.
    TableWriter names(db, u"ZANTO_FIS.EMPRESA"_s, {u"CODIGO_EMPRESA"_s, u"RAZAO_SOCIAL"_s, u"CGC"_s});
    for (const Company &c : companies) {
        // A company with an empty name writes no EMPRESA row but can still write its PARAMETROS
        // row.
        if (!c.name.isEmpty())
            names.insert({c.code, c.name, c.taxNumber});
        if (c.parameters.isEmpty())
            continue;
        QVariantMap row = c.parameters;
        // CODIGO_EMPRESA is set after copying the parameters, so it overrides any value of that
        // key in c.parameters.
        row.insert(u"CODIGO_EMPRESA"_s, c.code);
        insertColumns(db, u"ZANTO_PEC.PARAMETROS"_s, row);
    }
}

// Shared by the typification and quality tables, which differ only in the name of their key
// column.
void writeClasses(Database &db, const QString &table, const QString &key,
                  const std::vector<CarcassClass> &classes)
{
    std::vector<QVariantList> rows;
    for (const CarcassClass &c : classes)
        rows.push_back({c.id, c.description, flag(c.active)});
    insertRows(db, table, {key, u"DESCRICAO"_s, u"ATIVO"_s}, rows);
}

void writeCattle(Database &db, const Options &o)
{
    std::vector<QVariantList> rows;
    // Each catalogue reuses rows after clear(), so no table gets another table's rows.
    for (const AgeBand &a : o.ages)
        rows.push_back({a.id, a.code, a.description, a.fromMonths, a.toMonths});
    insertRows(db, u"ZANTO_PEC.IDADE"_s,
               {u"ID_IDADE"_s, u"CODIGO_IDADE"_s, u"DESCRICAO"_s, u"MESES_INICIO"_s, u"MESES_FIM"_s}, rows);
    rows.clear();
    for (const Line &l : o.lines)
        rows.push_back({l.id, l.description, flag(l.standard)});
    insertRows(db, u"ZANTO_PEC.LINHA_ABATE"_s, {u"ID_LINHA_ABATE"_s, u"DESCRICAO"_s, u"PADRAO"_s}, rows);
    rows.clear();
    for (const Breed &b : o.breeds)
        rows.push_back({b.id, b.code, b.description, b.line});
    insertRows(db, u"ZANTO_PEC.RACA"_s, {u"ID_RACA"_s, u"CODIGO_RACA"_s, u"DESCRICAO"_s, u"ID_LINHA_ABATE"_s},
               rows);
    rows.clear();
    for (const Gender &g : o.genders)
        rows.push_back({g.id, g.description});
    insertRows(db, u"ZANTO_PEC.GENERO"_s, {u"ID_GENERO"_s, u"DESCRICAO"_s}, rows);
    rows.clear();
    for (const Species &s : o.species)
        rows.push_back({s.id, s.description, s.sex, flag(s.active), s.gender});
    insertRows(db, u"ZANTO_PEC.ESPECIE_GADO"_s,
               {u"ID_ESPECIE_GADO"_s, u"DESCRICAO"_s, u"SEXO"_s, u"ATIVO"_s, u"ID_GENERO"_s}, rows);
    // Carcass classes come after species and before motives; only the table name and key column
    // change between the two calls.
    writeClasses(db, u"ZANTO_PEC.TIPIFICACAO_CARCACA"_s, u"ID_TIPIFICACAO_CARCACA"_s, o.typifications);
    writeClasses(db, u"ZANTO_PEC.QUALIDADE_CARCACA"_s, u"ID_QUALIDADE_CARCACA"_s, o.qualities);
    rows.clear();
    for (const Motive &m : o.motives)
        rows.push_back({m.id, m.sigla, m.description, flag(m.active), flag(m.onLine)});
    insertRows(db, u"ZANTO_PEC.MOTIVO_DESCLASSIFICACAO"_s,
               {u"ID_MOTIVO_DESCLASSIFICACAO"_s, u"SIGLA"_s, u"DESCRICAO"_s, u"ATIVO"_s, u"VISIB_CALHA"_s},
               rows);
}

void writeDestinations(Database &db, const std::vector<Destination> &destinations)
{
    // Three statements are prepared once and reused for every destination.
    TableWriter rows(db, u"ZANTO_PEC.DESTINO_ABATE"_s,
                     {u"ID_DESTINO_ABATE"_s, u"SIGLA"_s, u"DESCRICAO"_s, u"TIPO_DESTINO"_s,
                      u"EXIGENCIA_CRONOLOGIA"_s, u"MES_MAXIMO_CRONOLOGIA"_s, u"MOTIVO_DESCLASS_CRONOLOGIA"_s,
                      u"ID_DESTINO_REBAIXAMENTO"_s});
    TableWriter rules(db, u"ZANTO_PEC.DESTINO_ABATE_MOTIVO"_s,
                      {u"ID_DESTINO_ABATE"_s, u"MOTIVO_DESCLASSIFICACAO"_s, u"DESCLASSIFICA"_s});
    TableWriter siglas(db, u"ZANTO_PEC.DESTINO_ABATE_SIGLA"_s,
                       {u"ID_DESTINO_ABATE"_s, u"SIGLA"_s, u"IDENTIFICACAO_SIGLA"_s});
    for (const Destination &d : destinations) {
        // A destination asks for a chronology only when chronologyMonths is above zero. Otherwise
        // its flag, month limit and motive are all written as NULL, not as 0.
        const bool chronology = d.chronologyMonths > 0;
        rows.insert({d.id, d.sigla, d.description, d.kind, chronology ? flag(true) : QVariant(),
                     chronology ? QVariant(d.chronologyMonths) : QVariant(),
                     chronology ? QVariant(d.chronologyMotive) : QVariant(), d.downgrade});
    }
    // Every destination row is written in the first loop before any rule or sigla row naming a
    // destination id is written here.
    for (const Destination &d : destinations) {
        for (const MotiveRule &r : d.motives)
            rules.insert({d.id, r.motive, flag(r.disqualifies)});
        for (const Sigla &s : d.siglas)
            siglas.insert({d.id, s.sigla, s.identification});
    }
}

void writePeople(Database &db, const Options &o)
{
    std::vector<QVariantList> rows;
    for (const Entity &e : o.entities)
        rows.push_back({e.id, e.name, e.taxNumber, e.registration});
    insertRows(db, u"ZANTO_VEN.ENTIDADE"_s, {u"ID_ENTIDADE"_s, u"NOME"_s, u"CPF_CNPJ"_s, u"RG_INSCRICAO"_s},
               rows);
    rows.clear();
    for (const Farm &f : o.farms)
        rows.push_back({f.id, f.name, f.owner, f.taxNumber, f.producerRegistration, f.city, f.state});
    insertRows(db, u"ZANTO_PEC.PROPRIEDADE_RURAL"_s,
               {u"ID_PROPRIEDADE_RURAL"_s, u"DESCRICAO"_s, u"ID_ENTIDADE"_s, u"CNPJ_PROPRIEDADE"_s,
                u"INSCRICAO_PRODUTOR"_s, u"CIDADE"_s, u"UF"_s},
               rows);
    rows.clear();
    for (const Truck &t : o.trucks)
        rows.push_back({t.code, t.description, t.plate, t.stamp});
    insertRows(db, u"ZANTO_FRO.EQUIPAMENTO"_s,
               {u"CODIGO_EQUIPAMENTO"_s, u"DESCRICAO"_s, u"PLACA"_s, u"CARIMBO_RECEPCAO"_s}, rows);
}

void writeLayouts(Database &db, const std::vector<Layout> &layouts)
{
    std::vector<QVariantList> rows;
    std::vector<QVariantList> lines;
    std::vector<QVariantList> fields;
    for (const Layout &l : layouts) {
        rows.push_back(
            {l.id, l.description, l.sql, flag(l.active), flag(l.newLayout), l.code203, l.code300, l.code600});
        for (size_t i = 0; i < l.lines.size(); ++i) {
            // Line and field keys are built from the layout id. For layout 3, the second line (i =
            // 1) is 302, and that line's third field (j = 2) is 30203 with ORDEM 3. The keys stay
            // distinct only while a layout has at most 99 lines and a line has at most 99 fields.
            const qint64 line = l.id * 100 + qint64(i) + 1;
            lines.push_back({line, l.id, l.lines[i].order});
            const auto &lineFields = l.lines[i].fields;
            for (size_t j = 0; j < lineFields.size(); ++j) {
                const LayoutField &f = lineFields[j];
                fields.push_back(
                    {line * 100 + qint64(j) + 1, line, int(j) + 1, f.type, f.content, f.width, f.format});
            }
        }
    }
    // Layouts are inserted before their lines, and lines before their fields, matching the keys
    // each child row carries.
    insertRows(db, u"ZANTO_VEN.LAYOUT_EXP"_s,
               {u"ID_LAYOUT_EXP"_s, u"DESCRICAO"_s, u"SQL"_s, u"ATIVO"_s, u"NOVO_LAYOUT"_s,
                u"LAYOUT_ETIQUETA"_s, u"LAYOUT_ETIQUETA_300DPI"_s, u"LAYOUT_ETIQUETA_600DPI"_s},
               rows);
    insertRows(db, u"ZANTO_VEN.LAYOUT_EXP_REGISTRO"_s,
               {u"ID_LAYOUT_EXP_REGISTRO"_s, u"ID_LAYOUT_EXP"_s, u"ORDEM"_s}, lines);
    insertRows(db, u"ZANTO_VEN.LAYOUT_EXP_CAMPO"_s,
               {u"ID_LAYOUT_EXP_CAMPO"_s, u"ID_LAYOUT_EXP_REGISTRO"_s, u"ORDEM"_s, u"TIPO"_s, u"CONTEUDO"_s,
                u"TAMANHO"_s, u"FORMATO"_s},
               fields);
}

void writeService(Database &db, const Service &s)
{
    // The service is written as a single row, and each resource row then carries the service id
    // s.id.
    insertRows(db, u"ZANTO_MAT.INTEGRACAO_API"_s,
               {u"ID_INTEGRACAO_API"_s, u"NOME"_s, u"USUARIO"_s, u"SENHA"_s, u"URL"_s},
               {{s.id, s.name, s.user, s.password, s.url}});
    std::vector<QVariantList> rows;
    for (const Resource &r : s.resources)
        rows.push_back({r.id, s.id, r.name, r.path});
    insertRows(db, u"ZANTO_MAT.INTEGRACAO_RECURSO"_s,
               {u"ID_INTEGRACAO_RECURSO"_s, u"ID_INTEGRACAO_API"_s, u"NOME_RECURSO"_s, u"STORED_PROCEDURE"_s},
               rows);
}

void writeLot(Database &db, const Lot &lot)
{
    // A zero order or reception id falls back to a value derived from the lot id. Lot 7 gets order
    // 1007 and reception 2007.
    const qint64 order = lot.order ? lot.order : lot.id + 1000;
    const qint64 reception = lot.reception ? lot.reception : lot.id + 2000;
    insertRows(
        db, u"ZANTO_PEC.ORDEM_COMPRA_GADO"_s,
        {u"ID_ORDEM_COMPRA_GADO"_s, u"CODIGO_EMPRESA"_s, u"DATA_ABATE"_s, u"ID_ENTIDADE_PROPRIETARIO"_s,
         u"ID_ENTIDADE_ACESSOR"_s, u"ID_PROPRIEDADE_RURAL"_s, u"IMPRIMIR_ETIQUETA_COURO"_s},
        {{order, lot.company, date(lot.date), lot.owner, lot.agent, lot.farm, flag(lot.leatherLabels)}});
    std::vector<QVariantList> rows;
    for (const Item &i : lot.ordered)
        rows.push_back({i.id, order, i.species, i.quantity});
    insertRows(
        db, u"ZANTO_PEC.ITEM_ORDEM_COMPRA_GADO"_s,
        {u"ID_ITEM_ORDEM_COMPRA_GADO"_s, u"ID_ORDEM_COMPRA_GADO"_s, u"ID_ESPECIE_GADO"_s, u"QUANTIDADE"_s},
        rows);

    insertRows(
        db, u"ZANTO_PEC.RECEBIMENTO_GADO"_s,
        {u"ID_RECEBIMENTO_GADO"_s, u"ID_ORDEM_COMPRA_GADO"_s, u"CODIGO_EMPRESA"_s, u"EQUIPAMENTO_CODIGO"_s},
        {{reception, order, lot.company, lot.truck}});
    rows.clear();
    // A copy is taken so that pens can be generated here when the lot gives none.
    std::vector<Pen> pens = lot.pens;
    for (const Item &i : lot.received) {
        // A received item without an id gets lot id times ten plus species. Lot 7, species 2 gives
        // 72. Two items of the same species in one lot would then share that key.
        const qint64 key = i.id ? i.id : lot.id * 10 + i.species;
        rows.push_back({key, reception, i.species, i.quantity});
        // With no pens given, each received item gets its own pen. Item 72 gets pen id 5072, named
        // C-2, holding the whole quantity.
        if (lot.pens.empty())
            pens.push_back({key + 5000, key, u"C-%1"_s.arg(i.species), i.quantity});
    }
    insertRows(
        db, u"ZANTO_PEC.ITEM_RECEBIMENTO_GADO"_s,
        {u"ID_ITEM_RECEBIMENTO_GADO"_s, u"ID_RECEBIMENTO_GADO"_s, u"ID_ESPECIE_GADO"_s, u"QUANTIDADE"_s},
        rows);
    rows.clear();
    for (const Invoice &i : lot.invoices)
        rows.push_back({i.id, order, i.reception, i.number});
    insertRows(
        db, u"ZANTO_PEC.NOTA_FISCAL_PRODUTOR"_s,
        {u"ID_NOTA_FISCAL_PRODUTOR"_s, u"ID_ORDEM_COMPRA_GADO"_s, u"ID_RECEBIMENTO_GADO"_s, u"NUMERO_NOTA"_s},
        rows);

    // A zero lot number falls back to lot id + 4700, so lot 7 becomes number 4707.
    insertRows(db, u"ZANTO_PEC.LOTE_ABATE"_s,
               {u"ID_LOTE_ABATE"_s, u"ID_ORDEM_COMPRA_GADO"_s, u"DATA"_s, u"SEQUENCIA"_s, u"NUMERO_LOTE"_s,
                u"RASTREADO"_s, u"ID_DESTINO_ABATE"_s},
               {{lot.id, order, date(lot.date), lot.position, lot.number ? lot.number : lot.id + 4700,
                 flag(lot.traced), lot.destination}});
    rows.clear();
    // Pens are written after the lot and its received items, whose ids every pen row carries.
    for (const Pen &p : pens)
        rows.push_back({p.id, lot.id, p.item, p.name, p.quantity});
    insertRows(db, u"ZANTO_PEC.LOTE_ABATE_CURRAL"_s,
               {u"ID_LOTE_ABATE_CURRAL"_s, u"ID_LOTE_ABATE"_s, u"ID_ITEM_RECEBIMENTO_GADO"_s, u"CURRAL"_s,
                u"QUANTIDADE"_s},
               rows);

    TableWriter gtas(db, u"ZANTO_PEC.GTA"_s,
                     {u"ID_GTA"_s, u"ID_RECEBIMENTO_GADO"_s, u"ID_PROPRIEDADE_RURAL"_s, u"NUMERO_GTA"_s,
                      u"DESCLASSIFICADO"_s, u"FAIXA1_M"_s, u"FAIXA2_M"_s, u"FAIXA3_M"_s, u"FAIXA4_M"_s,
                      u"FAIXA5_M"_s, u"FAIXA1_F"_s, u"FAIXA2_F"_s, u"FAIXA3_F"_s, u"FAIXA4_F"_s,
                      u"FAIXA5_F"_s});
    TableWriter documents(db, u"ZANTO_PEC.DIA"_s,
                          {u"ID_DIA"_s, u"ID_GTA"_s, u"NUMERO_DIA"_s, u"SEXO"_s, u"IDADE_MESES"_s,
                           u"DATA_NASCIMENTO"_s, u"ID_RACA"_s, u"DESCLASSIFICADO"_s});
    for (const TransitDocument &g : lot.transitDocuments) {
        // The first five values are followed by the male counts and then the female counts.
        // Together they must give exactly the fifteen GTA columns, or TableWriter::insert throws.
        QVariantList row{g.id, reception, g.farm, g.number, flag(g.disqualified)};
        for (int heads : g.males)
            row << heads;
        for (int heads : g.females)
            row << heads;
        gtas.insert(row);
        // Each animal document is written right after its GTA and carries g.id.
        for (const AnimalDocument &a : g.animals)
            documents.insert(
                {a.id, g.id, a.number, a.sex, a.months, date(a.birth), a.breed, flag(a.disqualified)});
    }
}

} // namespace

template <typename F> void PlantBuilder::transaction(F &&f)
{
    // Inside an open transaction, f runs directly and joins it. For example, write's call to
    // records commits or rolls back together with everything else write does.
    if (m_db.inTransaction())
        f();
    else
        inTransaction(m_db, std::forward<F>(f));
}

void PlantBuilder::write(const Options &o)
{
    // The order puts a table's rows before rows that carry its keys: entities before farms, cattle
    // catalogues and destinations before lots, and lots before slaughter records.
    transaction([&] {
        if (!o.configuration.isEmpty()) {
            QVariantMap row = o.configuration;
            // The configuration is always written as the row with ID_CONFIG 1.
            row.insert(u"ID_CONFIG"_s, 1);
            insertColumns(m_db, u"ZANTO.CONFIG_ZANTO"_s, row);
        }
        writeLayouts(m_db, o.layouts);
        writeCompanies(m_db, o.companies);
        for (const Workstation &w : o.workstations)
            workstation(w);
        writeCattle(m_db, o);
        writeDestinations(m_db, o.destinations);
        writePeople(m_db, o);
        if (o.service)
            writeService(m_db, *o.service);
        for (const Lot &l : o.lots)
            writeLot(m_db, l);
        records(o.records);
    });
}

void PlantBuilder::lot(const Lot &lot)
{
    transaction([&] { writeLot(m_db, lot); });
}

void PlantBuilder::records(const std::vector<SlaughterRecord> &records)
{
    // With no records, the method returns before opening a transaction or preparing any statement.
    if (records.empty())
        return;
    transaction([&] {
        // Each record draws its key from the sequence. The query is prepared once and executed
        // again per row, and next() moves to its single result row before value(0) reads it.
        const auto key = m_db.prepare(u"SELECT ZANTO_PEC.SQ_REGISTRO_ABATE.NEXTVAL FROM DUAL"_s);
        TableWriter rows(m_db, u"ZANTO_PEC.REGISTRO_ABATE"_s,
                         {u"ID_REGISTRO_ABATE"_s, u"DATA_ABATE"_s, u"CODIGO_EMPRESA"_s, u"NUMERO_BRINCO"_s,
                          u"ID_DIA"_s, u"ID_LOTE_ABATE"_s, u"SEQUENCIA_ABATE"_s, u"ID_IDADE"_s,
                          u"IDADE_MESES"_s, u"SEXO"_s, u"PROCEDENCIA_CALHA"_s});
        for (const SlaughterRecord &r : records) {
            key->execute();
            key->next();
            rows.insert({key->value(0), date(r.date), r.company, r.earTag, r.document, r.lot, r.sequence,
                         r.age, r.months, r.sex, r.chuteDestination});
        }
    });
}

void PlantBuilder::workstation(const Workstation &w)
{
    // The company and station name are inserted last, so they override any device key with the
    // same name.
    QVariantMap row = w.devices;
    row.insert(u"CODIGO_EMPRESA"_s, w.company);
    row.insert(u"ESTACAO"_s, w.name);
    transaction([&] { insertColumns(m_db, u"ZANTO_PCP.PARAMETRO_BALANCA"_s, row); });
}

void PlantBuilder::setParameter(int company, const QString &column, const QVariant &value)
{
    // The column name is pasted into the SQL text, so it is checked first. The value and company
    // go in as binds.
    checkColumn(column);
    m_db.execute(u"UPDATE ZANTO_PEC.PARAMETROS SET %1 = :V WHERE CODIGO_EMPRESA = :E"_s.arg(column),
                 {{u"V"_s, value}, {u"E"_s, company}});
}

void PlantBuilder::setConfiguration(const QString &column, const QVariant &value)
{
    checkColumn(column);
    // The UPDATE has no WHERE clause, so it changes every row of CONFIG_ZANTO. write inserts only
    // the row with ID_CONFIG 1.
    m_db.execute(u"UPDATE ZANTO.CONFIG_ZANTO SET %1 = :V"_s.arg(column), {{u"V"_s, value}});
}

} // namespace zanto::engine::demo::smallplant
