#pragma once

#include "db/Statement.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace pcr1
{

// A query of a screen whose rows the screen keeps while it shows them: the
// lists behind grids and lookup fields. Each open runs the statement on the
// connection it was given, reads every row and releases the statement at
// once. The views see the columns chosen with setColumns (every column when
// none are chosen); value() reads any column by name.
class TConsulta : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The connection is not owned and must outlive the query.
    TConsulta(zanto::db::Connection &connection, const QString &name, QObject *parent);

    void setSql(const QString &sql) { m_sql = sql; }
    const QString &sql() const { return m_sql; }
    // Names without regard to case; a null value binds NULL.
    void setParam(const QString &name, zanto::db::ParamType type, const QVariant &value);
    void clearParams() { m_params.clear(); }

    // Reads the rows a page at a time: the statement must list its rows in
    // descending order of the unique field `chave`. open() reads the first
    // page and views fetch the next ones as they scroll, so a list of the
    // day's records costs the same to reopen at the first animal and at the
    // last. 0 reads every row at once.
    void setPagina(int linhas, const QString &chave);

    // An error leaves the query closed and empty, and reaches the caller.
    void open();
    void close();
    bool isOpen() const { return m_open; }

    int recordCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    // Null for a row or a column that does not exist.
    QVariant value(int row, const QString &field) const;
    int fieldIndex(const QString &field) const;
    // First row whose field equals the value (numbers compared as numbers).
    int locate(const QString &field, const QVariant &value) const;

    struct Coluna {
        QString campo;
        QString titulo;
    };
    void setColumns(const QList<Coluna> &columns);
    // The view's column that shows the field; -1 when none does.
    int columnOf(const QString &field) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent = {}) const override;
    // A database error stops the paging where it is; it is not thrown into
    // the view.
    void fetchMore(const QModelIndex &parent = {}) override;

private:
    struct Param {
        zanto::db::ParamType type;
        QVariant value;
    };
    int shownField(int column) const;
    // The field each chosen column shows, found once per open: the views
    // ask for every cell at every repaint.
    void mapeiaColunas();
    // Runs the statement (a page of it when paging) and appends its rows.
    void leLinhas(const QVariant &abaixoDe);

    zanto::db::Connection &m_connection;
    QString m_sql;
    QHash<QString, Param> m_params;
    QStringList m_fields;
    std::vector<QVariantList> m_rows;
    QList<Coluna> m_columns;
    std::vector<int> m_camposColunas;
    bool m_open = false;
    int m_linhasPagina = 0;
    QString m_chave;
    bool m_haMais = false;
};

} // namespace pcr1
