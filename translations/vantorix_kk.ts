<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="kk" sourcelanguage="ru">
<context>
    <name>NavigationMenu</name>
    <message>
        <source>Подключение</source>
        <translation>Қосылу</translation>
    </message>
    <message>
        <source>Кассы</source>
        <translation>Кассалар</translation>
    </message>
    <message>
        <source>Операторы ККМ</source>
        <translation>БКМ операторлары</translation>
    </message>
    <message>
        <source>Отчеты по кассе</source>
        <translation>Касса есептері</translation>
    </message>
    <message>
        <source>Внесение / Изъятие</source>
        <translation>Енгізу / Алу</translation>
    </message>
    <message>
        <source>Пробить чек</source>
        <translation>Чек шығару</translation>
    </message>
    <message>
        <source>Не авторизован</source>
        <translation>Авторизацияланбаған</translation>
    </message>
    <message>
        <source>О приложении</source>
        <translation>Қосымша туралы</translation>
    </message>
    <message>
        <source>Инструкция</source>
        <translation>Нұсқаулық</translation>
    </message>
    <message>
        <source>Язык интерфейса</source>
        <translation>Интерфейс тілі</translation>
    </message>
</context>
<context>
    <name>ServiceCall</name>
    <message>
        <source>Ошибка соединения</source>
        <translation>Байланыс қатесі</translation>
    </message>
    <message>
        <source>Не удается установить соединение с сервером</source>
        <translation>Сервермен байланыс орнату мүмкін емес</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Қате</translation>
    </message>
    <message>
        <source>Не удалось прочитать ответ кассового ядра: ответ пришёл не в ожидаемом формате</source>
        <translation>Касса ядросының жауабын оқу мүмкін болмады: жауап күтілген пішімде келмеді</translation>
    </message>
</context>
<context>
    <name>TAboutPage</name>
    <message>
        <source>Версия конфигуратора</source>
        <translation>Конфигуратор нұсқасы</translation>
    </message>
    <message>
        <source>Версия кассового ядра</source>
        <translation>Касса ядросының нұсқасы</translation>
    </message>
    <message>
        <source>Производитель</source>
        <translation>Өндіруші</translation>
    </message>
    <message>
        <source>ТОО «Вантарикс Системс», Алматы</source>
        <translation>«Вантарикс Системс» ЖШС, Алматы</translation>
    </message>
    <message>
        <source>БИН</source>
        <translation>БСН</translation>
    </message>
    <message>
        <source>Папка настроек</source>
        <translation>Баптаулар қалтасы</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Ашу</translation>
    </message>
    <message>
        <source>Открыть папку настроек</source>
        <translation>Баптаулар қалтасын ашу</translation>
    </message>
    <message>
        <source>О приложении</source>
        <translation>Қосымша туралы</translation>
    </message>
    <message>
        <source>Нет данных</source>
        <translation>Деректер жоқ</translation>
    </message>
    <message>
        <source>Отсутствует подключение</source>
        <translation>Қосылым жоқ</translation>
    </message>
</context>
<context>
    <name>TConnectionPage</name>
    <message>
        <source>Очистить адрес сервера</source>
        <translation>Сервер мекенжайын тазалау</translation>
    </message>
    <message>
        <source>Очистить порт</source>
        <translation>Портты тазалау</translation>
    </message>
    <message>
        <source>Показать ПИН-код</source>
        <translation>ПИН-кодты көрсету</translation>
    </message>
    <message>
        <source>Параметры подключения: протокол</source>
        <translation>Қосылу параметрлері: хаттама</translation>
    </message>
    <message>
        <source>Параметры подключения: адрес сервера</source>
        <translation>Қосылу параметрлері: сервер мекенжайы</translation>
    </message>
    <message>
        <source>Параметры подключения: порт</source>
        <translation>Қосылу параметрлері: порт</translation>
    </message>
    <message>
        <source>ПИН-код</source>
        <translation>ПИН-код</translation>
    </message>
    <message>
        <source>Подключиться</source>
        <translation>Қосылу</translation>
    </message>
    <message>
        <source>Параметры подключения</source>
        <translation>Қосылу параметрлері</translation>
    </message>
    <message>
        <source>Укажите IP - адрес и шлюз сервера, к которому будет подключена система</source>
        <translation>Жүйе қосылатын сервердің IP-мекенжайы мен шлюзін көрсетіңіз</translation>
    </message>
    <message>
        <source>Введите ПИН-код для подтверждения выполнения текущей операции. По умолчанию 6183</source>
        <translation>Ағымдағы операцияның орындалуын растау үшін ПИН-кодты енгізіңіз. Әдепкі бойынша 6183</translation>
    </message>
    <message>
        <source>обязательное поле</source>
        <translation>міндетті өріс</translation>
    </message>
    <message>
        <source>Подключение</source>
        <translation>Қосылу</translation>
    </message>
    <message>
        <source>Соединение установлено</source>
        <translation>Байланыс орнатылды</translation>
    </message>
    <message>
        <source>Соединение с сервером успешно установлено</source>
        <translation>Сервермен байланыс сәтті орнатылды</translation>
    </message>
</context>
<context>
    <name>TDialogLayout</name>
    <message>
        <source>ОК</source>
        <translation>Жарайды</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Болдырмау</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Жою</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Тазалау</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Жабу</translation>
    </message>
    <message>
        <source>Диалог</source>
        <translation>Диалог терезесі</translation>
    </message>
</context>
<context>
    <name>TLanguagePage</name>
    <message>
        <source>Язык интерфейса</source>
        <translation>Интерфейс тілі</translation>
    </message>
    <message>
        <source>Язык интерфейса: %1</source>
        <translation>Интерфейс тілі: %1</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Қате</translation>
    </message>
    <message>
        <source>Не удалось загрузить перевод интерфейса</source>
        <translation>Интерфейс аудармасын жүктеу мүмкін болмады</translation>
    </message>
</context>
<context>
    <name>TPendingPage</name>
    <message>
        <source>Этот раздел пока недоступен в данной версии конфигуратора</source>
        <translation>Бұл бөлім конфигуратордың осы нұсқасында әзірге қолжетімсіз</translation>
    </message>
</context>
<context>
    <name>TWaitLayout</name>
    <message>
        <source>Выполняется запрос</source>
        <translation>Сұрау орындалуда</translation>
    </message>
</context>
<context>
    <name>TfmDocumentImage</name>
    <message>
        <source>Документ</source>
        <translation>Құжат</translation>
    </message>
    <message>
        <source>Изображение документа</source>
        <translation>Құжат суреті</translation>
    </message>
    <message>
        <source>Выберите принтер чеков</source>
        <translation>Чек принтерін таңдаңыз</translation>
    </message>
    <message>
        <source>Принтер чеков</source>
        <translation>Чек принтері</translation>
    </message>
    <message>
        <source>Распечатать</source>
        <translation>Басып шығару</translation>
    </message>
    <message>
        <source>Распечатать документ</source>
        <translation>Құжатты басып шығару</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Сақтау</translation>
    </message>
    <message>
        <source>Сохранить документ в файл</source>
        <translation>Құжатты файлға сақтау</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Көшіру</translation>
    </message>
    <message>
        <source>Копировать документ в буфер обмена</source>
        <translation>Құжатты алмасу буферіне көшіру</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Қате</translation>
    </message>
    <message>
        <source>Не удалось распечатать документ на принтере %s</source>
        <translation>Құжатты %s принтерінде басып шығару мүмкін болмады</translation>
    </message>
    <message>
        <source>Изображение PNG (*.png)</source>
        <translation>PNG суреті (*.png)</translation>
    </message>
    <message>
        <source>Документ PDF (*.pdf)</source>
        <translation>PDF құжаты (*.pdf)</translation>
    </message>
    <message>
        <source>Сохранить документ</source>
        <translation>Құжатты сақтау</translation>
    </message>
    <message>
        <source>Не удалось сохранить документ в файл %s</source>
        <translation>Құжатты %s файлына сақтау мүмкін болмады</translation>
    </message>
</context>
<context>
    <name>TfmMain</name>
    <message>
        <source>Vantorix - Конфигуратор</source>
        <translation>Vantorix - Конфигуратор</translation>
    </message>
    <message>
        <source>←  Назад</source>
        <translation>←  Артқа</translation>
    </message>
    <message>
        <source>Назад</source>
        <translation>Артқа</translation>
    </message>
    <message>
        <source>Разделы</source>
        <translation>Бөлімдер</translation>
    </message>
    <message>
        <source>Прочее</source>
        <translation>Басқалар</translation>
    </message>
</context>
<context>
    <name>WidgetHelpers</name>
    <message>
        <source>Справка: %1</source>
        <translation>Анықтама: %1</translation>
    </message>
    <message>
        <source>Показать ПИН-код</source>
        <translation>ПИН-кодты көрсету</translation>
    </message>
</context>
</TS>
