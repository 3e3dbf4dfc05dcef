// What a request of the HTTP client is told. Everything arrives on the main thread but body chunks, which come on the
// client's worker, the first of them only once didReceiveResponse has returned.
#pragma once

class VxHttpMethod;
class VxHttpURLResponse;

/// Why a transfer failed.
enum eHttpError
{
    HTTP_ERROR_NONE = 0,
    HTTP_ERROR_OTHER = 2,
    HTTP_ERROR_TIMEOUT = 3,
    HTTP_ERROR_CONNECT_TIMEOUT = 4,
    HTTP_ERROR_SEND = 5,
    HTTP_ERROR_RECEIVE = 6,
    HTTP_ERROR_CONNECT = 7,
};

class IVxMethodDelegate
{
public:
    virtual void willSendData(VxHttpMethod*) {}
    virtual void didSendData(VxHttpMethod*) {}
    /// The response lives for the call only.
    virtual void didReceiveResponse(VxHttpMethod* method, VxHttpURLResponse* response) = 0;
    /// On the worker thread.
    virtual void didReceiveData(VxHttpMethod* method, unsigned char* bytes, unsigned int count) = 0;
    virtual void didFinishLoading(VxHttpMethod* method) = 0;
    virtual void didFailWithError(VxHttpMethod* method, eHttpError error) = 0;
    /// A step that the delegate queued itself.
    virtual void didOtherEvent(VxHttpMethod*, int) {}
    virtual ~IVxMethodDelegate() = default;
};
