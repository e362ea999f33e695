/*
 * Runs a screen's statement on the connection it was given and keeps the rows in memory as a Qt
 * table model. open() resets the model and reads through leLinhas. With paging set, fetchMore()
 * reads each following page, starting below the last row's key, and announces the appended rows.
 * Parameters are kept upper-cased and bound again on every read. setColumns() chooses the fields
 * the views see. mapeiaColunas() caches each chosen column's field index and must run again
 * whenever m_fields or m_columns change.
 */
#include "forms/Consulta.h"

#include "db/Connection.h"
#include "db/Valor.h"

namespace pcr1
{

TConsulta::TConsulta(zanto::db::Connection &connection, const QString &name, QObject *parent)
    : QAbstractTableModel(parent), m_connection(connection)
{
    setObjectName(name);
}

void TConsulta::setParam(const QString &name, zanto::db::ParamType type, const QVariant &value)
{
    // The upper-cased key makes "id" and "ID" the same parameter, so a later call replaces the
    // earlier value.
    m_params.insert(name.toUpper(), {type, value});
}

void TConsulta::setPagina(int linhas, const QString &chave)
{
    // A negative count becomes 0, which reads every row in one statement.
    m_linhasPagina = qMax(0, linhas);
    m_chave = chave;
}

void TConsulta::leLinhas(const QVariant &abaixoDe)
{
    QString sql = m_sql;
    // With 50 rows and key ID, the statement becomes SELECT PCR1_PAGINA.* FROM (sql) PCR1_PAGINA
    // WHERE PCR1_PAGINA.ID < :PCR1_ABAIXO_DE AND ROWNUM <= 50. On the first page the key condition
    // is left out.
    if (m_linhasPagina > 0) {
        // The page is the first rows of the ordered statement below the last
        // key read.
        sql = QStringLiteral("SELECT PCR1_PAGINA.* FROM (%1) PCR1_PAGINA WHERE ").arg(m_sql);
        if (!abaixoDe.isNull())
            sql += QStringLiteral("PCR1_PAGINA.%1 < :PCR1_ABAIXO_DE AND ").arg(m_chave);
        sql += QStringLiteral("ROWNUM <= %1").arg(m_linhasPagina);
    }
    zanto::db::Statement query(m_connection, sql);
    for (auto it = m_params.cbegin(); it != m_params.cend(); ++it)
        query.bind(it.key(), it.value().type, it.value().value);
    if (!abaixoDe.isNull())
        query.bind(QStringLiteral("PCR1_ABAIXO_DE"), zanto::db::ParamType::Float, abaixoDe);
    query.open();
    // open() clears the names, so they are read only on a page's first read; later pages reuse
    // them along with the column map built here.
    if (m_fields.isEmpty()) {
        for (int i = 0; i < query.fieldCount(); ++i)
            m_fields << query.fieldName(i);
        mapeiaColunas();
    }
    std::vector<QVariantList> novas;
    for (; !query.eof(); query.next()) {
        QVariantList row;
        row.reserve(m_fields.size());
        for (int i = 0; i < m_fields.size(); ++i)
            row << query.field(i);
        novas.push_back(std::move(row));
    }
    // Only a full page may have more behind it: 50 rows asked for and 50 read leaves paging on,
    // while 37 read ends it. A last page of exactly 50 costs one more read, which comes back empty
    // and turns paging off.
    m_haMais = m_linhasPagina > 0 && int(novas.size()) == m_linhasPagina;
    if (novas.empty())
        return;
    // The first read runs inside open()'s model reset, so only later pages need the insert
    // notifications.
    const bool reinicio = abaixoDe.isNull();
    if (!reinicio)
        beginInsertRows({}, recordCount(), recordCount() + int(novas.size()) - 1);
    for (QVariantList &row : novas)
        m_rows.push_back(std::move(row));
    if (!reinicio)
        endInsertRows();
}

void TConsulta::open()
{
    beginResetModel();
    m_open = false;
    m_haMais = false;
    m_rows.clear();
    m_fields.clear();
    // On failure the model is emptied, every chosen column then maps to -1, and the reset is
    // finished before rethrowing, so views are not left in the middle of a reset.
    try {
        leLinhas({});
        m_open = true;
    } catch (...) {
        m_rows.clear();
        m_fields.clear();
        mapeiaColunas();
        endResetModel();
        throw;
    }
    endResetModel();
}

bool TConsulta::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_open && m_haMais;
}

void TConsulta::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    // A null key cannot be compared in the next page's condition, so paging stops there.
    const QVariant ultima = value(recordCount() - 1, m_chave);
    if (ultima.isNull()) {
        m_haMais = false;
        return;
    }
    try {
        leLinhas(ultima);
    } catch (const std::exception &e) {
        // The rows read stay; the view asks again when scrolled.
        m_haMais = false;
        qWarning("%s: the next rows could not be read: %s", qPrintable(objectName()), e.what());
    }
}

void TConsulta::close()
{
    beginResetModel();
    m_open = false;
    m_haMais = false;
    m_rows.clear();
    m_fields.clear();
    mapeiaColunas();
    endResetModel();
}

int TConsulta::fieldIndex(const QString &field) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant TConsulta::value(int row, const QString &field) const
{
    const int column = fieldIndex(field);
    if (row < 0 || row >= recordCount() || column < 0)
        return {};
    return m_rows[size_t(row)].at(column);
}

int TConsulta::locate(const QString &field, const QVariant &value) const
{
    const int column = fieldIndex(field);
    if (column < 0 || value.isNull())
        return -1;
    for (int row = 0; row < recordCount(); ++row) {
        const QVariant &v = m_rows[size_t(row)].at(column);
        if (v.isNull())
            continue;
        // When either side is a number, both are compared through Valor::numero; otherwise their
        // texts are compared. Null cells never match.
        const bool equal = Valor::ehNumero(v) || Valor::ehNumero(value)
                               ? Valor::numero(v) == Valor::numero(value)
                               : v.toString() == value.toString();
        if (equal)
            return row;
    }
    return -1;
}

void TConsulta::setColumns(const QList<Coluna> &columns)
{
    beginResetModel();
    m_columns = columns;
    mapeiaColunas();
    endResetModel();
}

int TConsulta::columnOf(const QString &field) const
{
    // With no columns chosen, a view column is the field index itself.
    if (m_columns.isEmpty())
        return fieldIndex(field);
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].campo.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TConsulta::mapeiaColunas()
{
    m_camposColunas.clear();
    for (const Coluna &c : std::as_const(m_columns))
        m_camposColunas.push_back(fieldIndex(c.campo));
}

int TConsulta::shownField(int column) const
{
    if (m_columns.isEmpty())
        return column < m_fields.size() ? column : -1;
    // A column outside the map gives -1, which data() treats as an empty cell.
    return column >= 0 && size_t(column) < m_camposColunas.size() ? m_camposColunas[size_t(column)] : -1;
}

int TConsulta::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : recordCount();
}

int TConsulta::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_columns.isEmpty() ? int(m_fields.size()) : int(m_columns.size());
}

QVariant TConsulta::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= recordCount())
        return {};
    const int field = shownField(index.column());
    if (field < 0)
        return {};
    const QVariant &v = m_rows[size_t(index.row())].at(field);
    switch (role) {
    case Qt::DisplayRole:
        // Views show Valor's formatted text, editors get the raw value, and numbers are
        // right-aligned.
        return Valor::texto(v);
    case Qt::EditRole:
        return v;
    case Qt::TextAlignmentRole:
        return Valor::ehNumero(v) ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default:
        return {};
    }
}

QVariant TConsulta::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (m_columns.isEmpty())
        return section < m_fields.size() ? QVariant(m_fields[section]) : QVariant();
    return section < m_columns.size() ? QVariant(m_columns[section].titulo) : QVariant();
}

} // namespace pcr1
