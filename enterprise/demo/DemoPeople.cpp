// Producers, agents, their farms and the trucks that bring the cattle.

#include "enterprise/demo/DemoModel.h"

using namespace Qt::Literals::StringLiterals;

namespace zanto::engine::demo
{

namespace
{

// Brazilian tax numbers end in two check digits, each the remainder of a
// weighted sum of the digits before it.
int checkDigit(const QString &digits, const std::vector<int> &weights)
{
    // Multiplies each digit by the weight at its position and sums, so the weights must cover
    // every digit. A remainder below 2 gives 0, else 11 minus the remainder. For 123456789 with
    // weights 10 down to 2 the sum is 210, remainder 1, digit 0. The second pass over 1234567890
    // with weights 11 down to 2 sums to 255, remainder 2, digit 9.
    int sum = 0;
    for (int i = 0; i < digits.size(); ++i)
        sum += digits[i].digitValue() * weights[size_t(i)];
    const int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}

// The city and state fill a farm's row, and stateCode goes into the plant's Farm.
struct Place {
    const char16_t *city;
    const char *state;
    int stateCode;
};

// Cattle country the plants buy from.
const Place kPlaces[] = {
    {u"Campo Grande", "MS", 50},
    {u"Três Lagoas", "MS", 50},
    {u"Aquidauana", "MS", 50},
    {u"Coxim", "MS", 50},
    {u"Ribas do Rio Pardo", "MS", 50},
    {u"Nova Andradina", "MS", 50},
    {u"Naviraí", "MS", 50},
    {u"Corumbá", "MS", 50},
    {u"Paranaíba", "MS", 50},
    {u"Camapuã", "MS", 50},
    {u"Rondonópolis", "MT", 51},
    {u"Cáceres", "MT", 51},
    {u"Barra do Garças", "MT", 51},
    {u"Água Boa", "MT", 51},
    {u"Juara", "MT", 51},
    {u"Alta Floresta", "MT", 51},
    {u"Pontes e Lacerda", "MT", 51},
    {u"Jataí", "GO", 52},
    {u"Rio Verde", "GO", 52},
    {u"Mineiros", "GO", 52},
    {u"São Miguel do Araguaia", "GO", 52},
    {u"Nova Crixás", "GO", 52},
    {u"Presidente Prudente", "SP", 35},
    {u"Araçatuba", "SP", 35},
    {u"Andradina", "SP", 35},
    {u"Uberaba", "MG", 31},
    {u"Paracatu", "MG", 31},
    {u"Araguaína", "TO", 17},
    {u"Gurupi", "TO", 17},
};

const char16_t *const kFirstNames[] = {
    u"João",      u"José",    u"Antônio",   u"Francisco", u"Carlos",   u"Paulo",   u"Pedro",     u"Lucas",
    u"Luiz",      u"Marcos",  u"Gabriel",   u"Rafael",    u"Daniel",   u"Marcelo", u"Bruno",     u"Eduardo",
    u"Felipe",    u"Rodrigo", u"Sebastião", u"Valdir",    u"Maria",    u"Ana",     u"Francisca", u"Antônia",
    u"Adriana",   u"Juliana", u"Márcia",    u"Fernanda",  u"Patrícia", u"Aline",   u"Sandra",    u"Helena",
    u"Rosângela", u"Luciana", u"Terezinha", u"Cleide",
};

const char16_t *const kSurnames[] = {
    u"Silva",   u"Santos",     u"Oliveira", u"Souza",     u"Rodrigues", u"Ferreira", u"Alves",
    u"Pereira", u"Lima",       u"Gomes",    u"Costa",     u"Ribeiro",   u"Martins",  u"Carvalho",
    u"Almeida", u"Lopes",      u"Soares",   u"Fernandes", u"Vieira",    u"Barbosa",  u"Rocha",
    u"Dias",    u"Nascimento", u"Andrade",  u"Moreira",   u"Nunes",     u"Marques",  u"Machado",
    u"Mendes",  u"Freitas",    u"Cardoso",  u"Ramos",     u"Gonçalves", u"Teixeira", u"Arruda",
    u"Queiroz", u"Coelho",     u"Borges",   u"Rezende",   u"Junqueira",
};

const char16_t *const kFarmNames[] = {
    u"Santa Rita",  u"São João",     u"Boa Vista",      u"Bela Vista",    u"Santa Fé",     u"Esperança",
    u"Água Limpa",  u"Três Irmãos",  u"Santo Antônio",  u"São José",      u"Primavera",    u"Recanto",
    u"Ouro Verde",  u"Rio Verde",    u"Santa Helena",   u"Bom Jardim",    u"Paraíso",      u"Pantanal",
    u"Cachoeira",   u"Estrela",      u"Novo Horizonte", u"Serra Dourada", u"Campo Alegre", u"Aroeira",
    u"Ipê Amarelo", u"Buriti",       u"Santa Luzia",    u"Palmeiras",     u"Vale do Sol",  u"Sucuri",
    u"Barreiro",    u"Capão Bonito", u"Porteira Velha", u"Rancho Fundo",  u"Lagoa Azul",   u"Guarani",
};

const char16_t *const kCompanyWords[] = {u"Agropecuária", u"Pecuária", u"Agro"};

// Draws a uniform index over the whole array, up to N - 1 inclusive, so adding names changes every
// later draw of the same stream.
template <typename T, size_t N> QString pickText(Random &random, T (&items)[N])
{
    return QString::fromUtf16(items[size_t(random.between(0, int(N) - 1))]);
}

// Draws the surname, then with even odds a second surname that goes before it. When both come out
// equal, the single surname stays. The first name is drawn last, so the three draws always come in
// this order.
QString personName(Random &random)
{
    QString surname = pickText(random, kSurnames);
    if (random.chance(0.5)) {
        const QString first = pickText(random, kSurnames);
        if (first != surname)
            surname = first + u' ' + surname;
    }
    return pickText(random, kFirstNames) + u' ' + surname;
}

// A state registration as producers carry it: digits with a check digit.
QString stateRegistration(Random &random)
{
    // Eight drawn digits grouped 2.3.3, then one more drawn digit after the dash, e.g.
    // 12.345.678-9.
    const QString d = random.digits(8);
    return u"%1.%2.%3-%4"_s.arg(d.left(2), d.mid(2, 3), d.mid(5, 3)).arg(random.between(0, 9));
}

} // namespace

// Nine drawn digits, then the first check digit over those nine and the second over all ten,
// formatted 3.3.3-2. For example, 123456789 becomes 123.456.789-09.
QString cpf(Random &random)
{
    QString d = random.digits(9);
    d += QString::number(checkDigit(d, {10, 9, 8, 7, 6, 5, 4, 3, 2}));
    d += QString::number(checkDigit(d, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    return u"%1.%2.%3-%4"_s.arg(d.left(3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2));
}

// Eight drawn digits plus the branch zero-padded to four (1 gives 0001) make the twelve digits the
// first weights cover, and the thirteen-digit result takes the second check digit. The branch must
// stay within four digits, or the weight lists no longer cover every digit.
QString cnpj(Random &random, int branch)
{
    QString d = random.digits(8) + u"%1"_s.arg(branch, 4, 10, QLatin1Char('0'));
    d += QString::number(checkDigit(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    d += QString::number(checkDigit(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    return u"%1.%2.%3/%4-%5"_s.arg(d.left(2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
}

// Fills the producers, their farms, the brokers and the trucks from one random stream, appending
// to plant.farms, plant.agents and plant.trucks. Every draw comes from that stream in program
// order, so moving or adding a draw changes every name, number and plate drawn after it.
void writePeople(Database &db, Keys &keys, Plant &plant, Random &random)
{
    TableWriter entities(db, u"ZANTO_VEN.ENTIDADE"_s,
                         {u"ID_ENTIDADE"_s, u"NOME"_s, u"CPF_CNPJ"_s, u"RG_INSCRICAO"_s});
    TableWriter farms(db, u"ZANTO_PEC.PROPRIEDADE_RURAL"_s,
                      {u"ID_PROPRIEDADE_RURAL"_s, u"DESCRICAO"_s, u"ID_ENTIDADE"_s, u"CNPJ_PROPRIEDADE"_s,
                       u"INSCRICAO_PRODUTOR"_s, u"CIDADE"_s, u"UF"_s});

    // Producers: people, and a few companies that own their farms.
    constexpr int kProducers = 72;
    QSet<QString> farmNames;
    for (int i = 0; i < kProducers; ++i) {
        const qint64 id = keys.next("ENTIDADE");
        // Every ninth producer (i = 8, 17, ..., 71) is a company, 8 of the 72. Companies get a
        // CNPJ and people a CPF.
        const bool company = i % 9 == 8;
        const QString name =
            company ? u"%1 %2 Ltda."_s.arg(pickText(random, kCompanyWords), pickText(random, kSurnames))
                    : personName(random);
        entities.insert({id, name, company ? cnpj(random) : cpf(random), stateRegistration(random)});
        // About 35% of producers own two farms, and each farm draws its own place.
        const int farmCount = random.chance(0.35) ? 2 : 1;
        for (int f = 0; f < farmCount; ++f) {
            const Place &place = kPlaces[size_t(random.between(0, int(std::size(kPlaces)) - 1))];
            const QString base = u"Fazenda "_s + pickText(random, kFarmNames);
            // Farms of one name are told apart by a number, as registered.
            QString farmName = base;
            // farmNames spans all producers, so the second Santa Rita anywhere becomes Santa Rita
            // 2 and the third Santa Rita 3.
            for (int n = 2; farmNames.contains(farmName); ++n)
                farmName = base + u' ' + QString::number(n);
            farmNames.insert(farmName);
            const qint64 farm = keys.next("PROPRIEDADE_RURAL");
            // A few farms were registered without their city.
            const bool placed = !random.chance(0.05);
            // A company's farm gets a freshly drawn CNPJ with branch 2 for its first farm and 3
            // for its second; a person's farm has none.
            farms.insert({farm, farmName, id, company ? QVariant(cnpj(random, f + 2)) : QVariant(),
                          random.digits(9), placed ? QVariant(QString::fromUtf16(place.city)) : QVariant(),
                          placed ? QVariant(QString::fromLatin1(place.state)) : QVariant()});
            plant.farms.push_back({farm, id, place.stateCode, QString::fromLatin1(place.state)});
        }
    }

    // Cattle agents who broker the purchases.
    const QString brokers[] = {u"Corretora Boi Gordo Ltda."_s, u"Rural Negócios de Gado Ltda."_s,
                               u"Pantanal Intermediação Pecuária"_s};
    for (const QString &broker : brokers) {
        // Brokers take keys from the same ENTIDADE series as the producers, after them.
        const qint64 id = keys.next("ENTIDADE");
        entities.insert({id, broker, cnpj(random), QVariant()});
        plant.agents.push_back(id);
    }
    // Six individual brokers with a CPF join the three firms, making nine agents. No broker has a
    // state registration.
    for (int i = 0; i < 6; ++i) {
        const qint64 id = keys.next("ENTIDADE");
        entities.insert({id, personName(random) + u" (corretor)"_s, cpf(random), QVariant()});
        plant.agents.push_back(id);
    }

    // Livestock trucks; the receiving stamp names the truck at the gate.
    TableWriter trucks(db, u"ZANTO_FRO.EQUIPAMENTO"_s,
                       {u"CODIGO_EQUIPAMENTO"_s, u"DESCRICAO"_s, u"PLACA"_s, u"CARIMBO_RECEPCAO"_s});
    const QString kinds[] = {u"Carreta boiadeira 3 eixos"_s, u"Truck boiadeiro"_s, u"Bitrem boiadeiro"_s};
    for (int i = 0; i < 48; ++i) {
        // Truck codes run from 100 to 147. The stamp pads the code to four digits, so truck 100
        // stamps CAR-0100.
        const qint64 code = 100 + i;
        QString plate;
        // Each plate is three letters, a digit, a letter and two digits, all drawn.
        for (int c = 0; c < 3; ++c)
            plate += QChar(u'A' + random.between(0, 25));
        plate +=
            QString::number(random.between(0, 9)) + QChar(u'A' + random.between(0, 25)) + random.digits(2);
        trucks.insert(
            {code, kinds[random.between(0, 2)], plate, u"CAR-%1"_s.arg(code, 4, 10, QLatin1Char('0'))});
        plant.trucks.push_back({code});
    }
}

} // namespace zanto::engine::demo
